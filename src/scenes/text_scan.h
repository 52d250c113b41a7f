// Reads numbers from a line of a scene file the way C's "%d" and "%lf" do,
// but always with a decimal point, whatever locale the user runs under.
#pragma once

#include <cstdint>

struct TextScan {
    const char* p;  // next unread byte of a zero-terminated line

    // Each skips leading white space, then reads one number; on failure the
    // position is left where the number should have started.
    bool Int(int32_t& out);  // decimal, optional sign; beyond int32 clamps to its range
    bool Real(double& out);  // decimal or 0x hexadecimal, "inf", "nan"; overflow gives ±inf
};
