/*
 * Holds the lines of a page of physics laws, where a leading '#' marks a heading, with helpers
 * that tell headings apart, give each line's text without its marker, and count how many lines fit
 * a client area of a given height.
 */
#include "lab/laws_text.h"

const wchar_t* const LAWS[kLawCount] = {
    L"#LOIS DE LA PHYSIQUE SIMULÉES",
    L"",
    L"#1. Gravitation universelle (Newton)",
    L"      F = G · m1 · m2 / r²              (adoucie : r² + e²)",
    L"#2. Pesanteur uniforme",
    L"      F = m · g",
    L"#3. Loi de Coulomb (électrostatique)",
    L"      F = k · q1 · q2 / r²              (charges de même signe : répulsion)",
    L"#4. Relativité générale (approximation post-newtonienne)",
    L"      a = 3 · G · M · h² / (c² · r^4)   avec h = |r x v|",
    L"      -> précession du périastre : 6·pi·G·M / (c²·a·(1-e²)) par orbite",
    L"#5. Dilatation du temps (gravitationnelle + vitesse)",
    L"      dtau/dt = sqrt(1 - 2·G·M/(r·c²) - v²/c²)",
    L"#6. Rayon de Schwarzschild (trou noir)",
    L"      rs = 2 · G · M / c²",
    L"#7. Lentille gravitationnelle (lentille ponctuelle)",
    L"      beta = theta - thetaE² · theta / |theta|²,   thetaE ~ sqrt(M)",
    L"#8. Distorsion de l'espace-temps (grille)",
    L"      chaque nœud est attiré vers les masses : plus la masse est",
    L"      grande, plus la grille est creusée autour d'elle",
    L"#9. Frottements fluides (Stokes)",
    L"      F = - gamma · v",
    L"#10. Collisions",
    L"      rebond : vn' = - e · vn      fusion : conservation de m, p et q",
    L"",
    L"#INTÉGRATEURS NUMÉRIQUES",
    L"      Euler explicite  O(dt)  : l'énergie dérive      Euler semi-implicite : symplectique",
    L"      Verlet vitesse  O(dt²)  : symplectique          Runge-Kutta 4  O(dt^4)",
    L"",
    L"#GRANDEURS SURVEILLÉES (fenêtre Moniteur)",
    L"      énergie E = Ec + Ep, moment cinétique L, quantité de mouvement P",
};

namespace {
constexpr int kFirstLineTop = 8;   // px below the client top
constexpr int kBottomMargin = 13;  // a line starting closer to the bottom is not drawn
}  // namespace

// A heading is any entry whose first character is '#'; i must lie in 0..kLawCount-1.
bool LawIsHeading(int i) { return LAWS[i][0] == L'#'; }

// The marker is skipped by pointing one character further in, so the shown text shares the array's
// storage.
const wchar_t* LawShownText(int i) { return LawIsHeading(i) ? LAWS[i] + 1 : LAWS[i]; }

// Counts lines whose top, 8 + n·kLawLineH, stays above clientH - 13, capped at kLawCount; for
// example, a clientH of 21 gives zero, since 8 is not below 8.
int LawLinesThatFit(int clientH) {
    int n = 0;
    for (int y = kFirstLineTop; n < kLawCount && y < clientH - kBottomMargin; y += kLawLineH) ++n;
    return n;
}
