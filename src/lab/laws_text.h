// The reference card of the Laws window: the laws the simulator applies,
// the integrators and the quantities the monitor watches.
#pragma once

constexpr int kLawCount = 31;
constexpr int kLawLineH = 15;  // px per line, headings and empty lines alike

// A line starting with '#' is a heading, shown without the '#'; formula lines
// start with six spaces that keep their columns aligned in a fixed-pitch font.
extern const wchar_t* const LAWS[kLawCount];

bool LawIsHeading(int i);
// The text as shown: a heading loses its '#'.
const wchar_t* LawShownText(int i);
// Lines that fit in a client area clientH px high (the first one 8 px down,
// none closer than 13 px to the bottom).
int LawLinesThatFit(int clientH);
