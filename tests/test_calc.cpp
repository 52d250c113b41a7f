/*
 * Tests of the calculator's key logic, pressing labels through CPress on the shared calc state and
 * reading back the display text cd, the error lock cerr, the pending operation cop, the
 * accumulator cacc, the memory cmem and the degree switch cdeg. Each test starts from ResetCalc,
 * and table-driven tests reset again before every case, because calc is global and one sequence's
 * pending operation or lock would carry into the next. Further tests cover keyboard characters
 * mapped to keypad labels, the queued character string drained by CalcConsumeKeys, and whether the
 * keyboard reaches the calculator given the window table's focus and minimised flags.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/windows.h"
#include "tools/calc.h"

namespace {

class Calc : public ::testing::Test {
protected:
    void SetUp() override { ResetCalc(); }
    // Presses each label in the given order, so a sequence reads as the keys a user would click.
    void Press(std::initializer_list<const wchar_t*> keys) {
        for (const wchar_t* k : keys) CPress(k);
    }
    // Splits the string into one-character, zero-terminated key labels, so "89" presses L"8" then
    // L"9"; it only works for keys whose label is a single character.
    void Type(const wchar_t* digits) {
        for (const wchar_t* p = digits; *p; ++p) {
            wchar_t key[2] = {*p, 0};
            CPress(key);
        }
    }
};

// One table row: a text streamed on failure, the labels to press, and the display text expected
// afterwards.
struct Sequence {
    const char* what;
    std::vector<const wchar_t*> keys;
    const wchar_t* shown;
};

TEST_F(Calc, KeySequencesShowTheExpectedDisplay) {
    // Operations chain without precedence: "2 + 3 × 4 =" applies + when × is pressed, giving 5,
    // then 5 × 4 = 20; likewise 9 - 3 = 6, then 6 ÷ 4 = 1.5.
    const Sequence cases[] = {
        {"operations apply left to right", {L"2", L"+", L"3", L"×", L"4", L"="}, L"20"},
        {"subtraction and division", {L"9", L"-", L"3", L"÷", L"4", L"="}, L"1.5"},
        {"power", {L"2", L"x^y", L"1", L"0", L"="}, L"1024"},
        {"a second operation key replaces the first", {L"6", L"+", L"×", L"7", L"="}, L"42"},
        {"leading zeros are dropped", {L"0", L"0", L"7"}, L"7"},
        {"a point starts 0.", {L".", L"5"}, L"0.5"},
        {"a second point is ignored", {L"1", L".", L"2", L".", L"3"}, L"1.23"},
        {"backspace removes the last character", {L"1", L"2", L"3", L"<-"}, L"12"},
        {"backspace on a result does nothing", {L"1", L"+", L"2", L"=", L"<-"}, L"3"},
        {"sign on 0 does nothing", {L"±"}, L"0"},
        {"sign toggles", {L"5", L"±"}, L"-5"},
        {"sign toggles back", {L"5", L"±", L"±"}, L"5"},
        {"backspace on -5 leaves 0", {L"5", L"±", L"<-"}, L"0"},
        {"Msol squared in 12 digits", {L"Msol", L"x²"}, L"3.9540129409e+60"},
        {"sqrt of 0", {L"sqrt"}, L"0"},
        {"a zero product with a negative factor", {L"0", L"×", L"5", L"±", L"="}, L"0"},
        {"sin of minus 180 degrees", {L"1", L"8", L"0", L"±", L"sin"}, L"0"},
        {"sqrt", {L"2", L"sqrt"}, L"1.41421356237"},
        {"percent", {L"5", L"0", L"%"}, L"0.5"},
        {"1/x", {L"4", L"1/x"}, L"0.25"},
        {"log", {L"1", L"0", L"0", L"0", L"log"}, L"3"},
        {"ln of e", {L"e", L"ln"}, L"1"},
        {"sin 30 degrees", {L"3", L"0", L"sin"}, L"0.5"},
        {"sin 180 degrees is exactly 0", {L"1", L"8", L"0", L"sin"}, L"0"},
        {"cos 90 degrees is exactly 0", {L"9", L"0", L"cos"}, L"0"},
        {"tan 45 degrees", {L"4", L"5", L"tan"}, L"1"},
        {"a digit after a result starts anew", {L"2", L"+", L"3", L"=", L"4"}, L"4"},
        {"2 + pi adds pi", {L"2", L"+", L"pi", L"="}, L"5.14159265359"},
        {"2 + sqrt 9 adds the root", {L"2", L"+", L"9", L"sqrt", L"="}, L"5"},
        {"a negated result is the operand", {L"2", L"+", L"pi", L"±", L"="}, L"-1.14159265359"},
    };
    for (const Sequence& c : cases) {
        // Each case starts from a clean state so its expected display depends only on its own
        // keys.
        ResetCalc();
        for (const wchar_t* k : c.keys) CPress(k);
        EXPECT_EQ(calc.cd, c.shown) << c.what;
        // None of these sequences may end in the error lock.
        EXPECT_FALSE(calc.cerr) << c.what;
    }
}

// A result goes on with its full double while the display shows it unedited; a number
// typed counts as typed, even when it reads as the result did.
TEST_F(Calc, AShownResultKeepsItsFullDouble) {
    // 1 ÷ 3 = keeps 0.333… as a double, so × 3 gives exactly 1. The last case types "." and twelve
    // 3s, 0.333333333333, which goes on as typed: × 3 gives 0.999999999999, not 1.
    const Sequence cases[] = {
        {"a third times three", {L"1", L"÷", L"3", L"=", L"×", L"3", L"="}, L"1"},
        {"the square of a root", {L"2", L"sqrt", L"x²"}, L"2"},
        {"a negated result", {L"1", L"÷", L"3", L"=", L"±", L"×", L"3", L"="}, L"-1"},
        {"a stored result", {L"1", L"÷", L"3", L"=", L"MS", L"C", L"MR", L"×", L"3", L"="}, L"1"},
        {"the shown text typed anew counts as typed",
         {L"1", L"÷", L"3", L"=", L".", L"3", L"3", L"3", L"3", L"3",
          L"3", L"3", L"3", L"3", L"3", L"3", L"3", L"×", L"3", L"="},
         L"0.999999999999"},
    };
    for (const Sequence& c : cases) {
        ResetCalc();
        for (const wchar_t* k : c.keys) CPress(k);
        EXPECT_EQ(calc.cd, c.shown) << c.what;
    }
    // The pole of the tangent holds in radians as in degrees.
    calc.cdeg = false;
    Press({L"C", L"pi", L"÷", L"2", L"=", L"tan"});
    EXPECT_EQ(calc.cd, L"Erreur");
    calc.cdeg = true;
    Press({L"C", L"9", L"0", L"tan"});
    EXPECT_EQ(calc.cd, L"Erreur");
}

TEST_F(Calc, RepeatedEqualsKeepsTheResultWithNothingPending) {
    // "5 + =" with no second operand leaves 5 shown and nothing pending, and a further = keeps
    // both.
    Press({L"5", L"+", L"="});
    EXPECT_EQ(calc.cd, L"5");
    EXPECT_EQ(calc.cop, 0);
    CPress(L"=");
    EXPECT_EQ(calc.cd, L"5");
    EXPECT_EQ(calc.cop, 0);
}

TEST_F(Calc, InvalidOperationsShowErreurAndLock) {
    const Sequence cases[] = {
        {"division by zero", {L"9", L"÷", L"0", L"="}, L"Erreur"},
        {"tan 90 degrees", {L"9", L"0", L"tan"}, L"Erreur"},
        {"tan 270 degrees", {L"2", L"7", L"0", L"tan"}, L"Erreur"},
        {"sqrt of a negative", {L"4", L"±", L"sqrt"}, L"Erreur"},
        {"log of 0", {L"log"}, L"Erreur"},
        {"ln of a negative", {L"2", L"±", L"ln"}, L"Erreur"},
        {"1/0", {L"1/x"}, L"Erreur"},
        {"power overflow", {L"1", L"0", L"x^y", L"4", L"0", L"0", L"="}, L"Erreur"},
        {"root of a negative through x^y", {L"2", L"±", L"x^y", L".", L"5", L"="}, L"Erreur"},
        {"square overflow", {L"Msol", L"x²", L"x²", L"x²", L"x²", L"x²", L"x²"}, L"Erreur"},
    };
    // Every case must end with "Erreur" and cerr set.
    for (const Sequence& c : cases) {
        ResetCalc();
        for (const wchar_t* k : c.keys) CPress(k);
        EXPECT_EQ(calc.cd, c.shown) << c.what;
        EXPECT_TRUE(calc.cerr) << c.what;
        // Locked: digits, functions and memory keys are ignored.
        Press({L"7", L"sqrt", L"MS", L"pi", L"="});
        EXPECT_EQ(calc.cd, L"Erreur") << c.what;
        EXPECT_EQ(calc.cmem, 0) << c.what;
    }
}

TEST_F(Calc, CeAfterADivisionErrorLeavesNothingPending) {
    // A division error clears the pending operation, so CE afterwards returns to 0 with nothing
    // pending.
    Press({L"9", L"÷", L"0", L"="});
    EXPECT_EQ(calc.cop, 0);
    CPress(L"CE");
    EXPECT_EQ(calc.cd, L"0");
    EXPECT_FALSE(calc.cerr);
    EXPECT_EQ(calc.cop, 0);
}

TEST_F(Calc, CeKeepsThePendingOperationWhereCClearsIt) {
    // CE clears only the entry: 8 + 5, CE, 2 = gives 8 + 2 = 10.
    Press({L"8", L"+", L"5", L"CE", L"2", L"="});
    EXPECT_EQ(calc.cd, L"10");

    ResetCalc();
    // Here the error comes from sqrt of -√2, so the + stays pending, and CE then 3 = gives 8 + 3 =
    // 11.
    Press({L"8", L"+", L"2", L"sqrt", L"±", L"sqrt"});  // error from a function: + stays pending
    ASSERT_TRUE(calc.cerr);
    EXPECT_EQ(calc.cop, '+');
    Press({L"CE", L"3", L"="});
    EXPECT_EQ(calc.cd, L"11");

    ResetCalc();
    // M+ runs on the fresh 0 first, then 8 MS stores 8. C clears the entry, the operation and the
    // accumulator but keeps that memory.
    Press({L"M+"});
    Press({L"8", L"MS", L"+", L"5", L"C"});
    EXPECT_EQ(calc.cd, L"0");
    EXPECT_EQ(calc.cop, 0);
    EXPECT_EQ(calc.cacc, 0);
    EXPECT_EQ(calc.cmem, 8) << "C keeps the memory";
    Press({L"2", L"="});
    EXPECT_EQ(calc.cd, L"2");
}

TEST_F(Calc, TypingStopsAtSixteenCharacters) {
    // Seventeen digits are typed and the seventeenth is dropped; backspace removes the 6, the 8
    // fills the sixteenth place and the 9 is dropped again.
    Type(L"12345678901234567");
    EXPECT_EQ(calc.cd, L"1234567890123456");
    CPress(L"<-");
    Type(L"89");
    EXPECT_EQ(calc.cd, L"1234567890123458");
}

TEST_F(Calc, MemoryKeysLeaveTheDisplayAlone) {
    // MS 6, M+ 4 and M- 1 leave 9 in memory. The display shows the last typed 1, and a further 2
    // extends it to 12.
    Press({L"6", L"MS", L"C", L"4", L"M+", L"C", L"1", L"M-"});
    EXPECT_EQ(calc.cmem, 9);
    EXPECT_EQ(calc.cd, L"1");
    CPress(L"2");
    EXPECT_EQ(calc.cd, L"12") << "a memory key does not end the number being typed";
    // 1 + MR (9) = gives 10, and MC then clears the memory without touching the display.
    Press({L"C", L"1", L"+", L"MR", L"="});
    EXPECT_EQ(calc.cd, L"10");
    CPress(L"MC");
    EXPECT_EQ(calc.cmem, 0);
    EXPECT_EQ(calc.cd, L"10");
}

TEST_F(Calc, RadiansApplyWhenDegreesAreOff) {
    // In radians, sin 30 is about -0.988, not 0.5.
    calc.cdeg = false;
    Press({L"0", L"cos"});
    EXPECT_EQ(calc.cd, L"1");
    Press({L"3", L"0", L"sin"});
    EXPECT_EQ(calc.cd, L"-0.988031624093");
    EXPECT_EQ(std::wstring(CalcAngleLabel()), L"Angles : radians (cliquer pour degrés)");
}

TEST_F(Calc, CSetWritesTwelveDigitsOrLocksOnNonFinite) {
    // CSet writes the value in twelve significant digits; a value that is not finite shows
    // "Erreur" and sets the lock.
    CSet(1.0 / 3);
    EXPECT_EQ(calc.cd, L"0.333333333333");
    EXPECT_FALSE(calc.cerr);
    CSet(-1e-300);
    EXPECT_EQ(calc.cd, L"-1e-300");
    CSet(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(calc.cd, L"Erreur");
    EXPECT_TRUE(calc.cerr);
}

TEST_F(Calc, PendingOperationSignForTheDisplay) {
    // With nothing pending there is no sign. Each operation key replaces the pending one, so the
    // sign follows the last key, with x^y shown as ^; = clears it.
    EXPECT_EQ(CalcOpSign(), nullptr);
    const std::pair<const wchar_t*, const wchar_t*> keys[] = {
        {L"+", L"+"}, {L"-", L"-"}, {L"×", L"×"}, {L"÷", L"÷"}, {L"x^y", L"^"}};
    for (auto [key, sign] : keys) {
        CPress(key);
        ASSERT_NE(CalcOpSign(), nullptr);
        EXPECT_EQ(std::wstring(CalcOpSign()), sign);
    }
    CPress(L"=");
    EXPECT_EQ(CalcOpSign(), nullptr);
}

TEST_F(Calc, KeyboardCharactersMapToKeypadLabels) {
    // Comma and point both give the decimal point, Escape gives C, and both Enter and = give =;
    // the characters in the loop below map to nothing.
    const std::pair<wchar_t, const wchar_t*> map[] = {
        {L'0', L"0"}, {L'9', L"9"}, {L'\b', L"<-"}, {L'\r', L"="}, {L'=', L"="}, {L'\x1b', L"C"},
        {L'+', L"+"}, {L'-', L"-"}, {L'*', L"×"},   {L'/', L"÷"},  {L'.', L"."}, {L',', L"."},
    };
    for (auto [ch, key] : map) {
        ASSERT_NE(CalcKeyName(ch), nullptr) << int(ch);
        EXPECT_EQ(std::wstring(CalcKeyName(ch)), key) << int(ch);
    }
    for (wchar_t ch : {L'a', L' ', L'x', L'^', L'%', L'\n', L'\t'}) EXPECT_EQ(CalcKeyName(ch), nullptr) << int(ch);
}

TEST_F(Calc, QueuedCharactersArePressedInOrderThenConsumed) {
    // "12*3,5\r" is 12 × 3.5 = 42, and the queue is emptied once drained.
    calc.calcKeys = L"12*3,5\r";
    CalcConsumeKeys();
    EXPECT_EQ(calc.cd, L"42");
    EXPECT_TRUE(calc.calcKeys.empty());
    calc.calcKeys = L"7\x1b";
    CalcConsumeKeys();
    EXPECT_EQ(calc.cd, L"0");
    // After the division error, Escape acts as C and releases the lock, so the 4 that follows
    // shows.
    calc.calcKeys =
        L"9/0=\x1b"
        L"4";
    CalcConsumeKeys();
    EXPECT_EQ(calc.cd, L"4") << "Escape unlocks after an error";
}

TEST_F(Calc, EveryKeypadLabelIsAKnownKey) {
    // Each label is pressed on a state with display 5, a number being typed and memory 2; a label
    // CPress does not know would leave all four checks unchanged.
    for (auto& row : kCalcKeypad) {
        for (const wchar_t* key : row) {
            ResetCalc();
            calc.cd = L"5";
            calc.cfresh = false;
            calc.cmem = 2;
            CPress(key);
            bool changed = calc.cd != L"5" || calc.cmem != 2 || calc.cop != 0 || calc.cfresh;
            EXPECT_TRUE(changed) << "key without effect: " << std::wstring(key).size();
        }
    }
}

TEST_F(Calc, KeyboardGoesToTheCalculatorOnlyWhenItIsFocusedAndShown) {
    // The keyboard goes to the calculator only when its window is open, not minimised and focused;
    // windows are reset afterwards so the table's state does not reach other tests.
    ResetWindows();
    windowTable.wins[kWinCalc].open = true;
    windowTable.focusWin = kWinCalc;
    EXPECT_TRUE(CalcHasKeyboard());
    windowTable.wins[kWinCalc].minimized = true;
    EXPECT_FALSE(CalcHasKeyboard());
    windowTable.wins[kWinCalc].minimized = false;
    windowTable.focusWin = kWinLab;
    EXPECT_FALSE(CalcHasKeyboard());
    ResetWindows();
}

}  // namespace
