// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/curses_terminal.hpp"

#include <curses.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "platform/colour_map.hpp"
#include "platform/display_text.hpp"
#include "platform/key_table.hpp"
#include "platform/signals.hpp"
#include "platform/terminal_type.hpp"

namespace tarvelo::platform {
namespace {

constexpr int kEscapeDelayMs = 50;
// Past this many reads that find nothing although the input looked ready,
// the input is taken to be gone (a terminal that hangs up without a signal).
constexpr int kEmptyReadsBeforeEnd = 100;
// Internal results of the input wait besides curses key codes.
constexpr int kInputInterrupted = -1000;
constexpr int kInputEnded = -1001;
constexpr int kInputContinued = -1002;

// DECSCUSR styles used with the terminal's Ss capability.
constexpr int kStyleBlinkingBlock = 1;
constexpr int kStyleBlinkingUnderline = 3;

const char* capability(const char* name) {
    char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<char*>(-1) || value[0] == '\0') return nullptr;
    return value;
}

// --- the emergency exit -----------------------------------------------------
// A crash, an abort from an escaping exception or any other signal that ends
// the process must not leave the user's shell in raw mode on the alternate
// screen. What is needed is prepared while the terminal opens, so the signal
// handler only calls tcsetattr and write, which are safe there.
struct EmergencyRestore {
    volatile sig_atomic_t active = 0;
    struct termios shellModes {};
    char sequence[256] = {};
    size_t sequenceLength = 0;
};
EmergencyRestore emergency;

extern "C" void restoreTerminalAndDie(int signalNumber) {
    if (emergency.active) {
        emergency.active = 0;
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &emergency.shellModes);
        if (::write(STDOUT_FILENO, emergency.sequence, emergency.sequenceLength) < 0) {
        }
    }
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

extern "C" void restoreTerminalAtExit() {
    // std::exit without a close: put the terminal back as curses found it.
    if (emergency.active) {
        emergency.active = 0;
        if (!isendwin()) endwin();
    }
}

// Every signal whose default action ends the process, except SIGKILL, which
// cannot be caught, and the three that ask for an orderly end (SIGINT,
// SIGTERM, SIGHUP) or are ignored (SIGPIPE). The real-time signals follow.
constexpr int kDeadlySignals[] = {SIGQUIT, SIGABRT, SIGSEGV,   SIGBUS,  SIGFPE,  SIGILL,    SIGTRAP,
                                  SIGSYS,  SIGXCPU, SIGXFSZ,   SIGUSR1, SIGUSR2, SIGALRM,   SIGVTALRM,
                                  SIGPROF, SIGIO,   SIGSTKFLT, SIGPWR};

void restoreTerminalOnSignal(int signalNumber) {
    struct sigaction previous {};
    // A signal the parent chose to ignore stays ignored.
    if (sigaction(signalNumber, nullptr, &previous) != 0 || previous.sa_handler != SIG_DFL) return;
    struct sigaction action {};
    action.sa_handler = restoreTerminalAndDie;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigaction(signalNumber, &action, nullptr);
}

void appendWithoutPadding(std::string& out, const char* sequence) {
    if (sequence == nullptr) return;
    for (const char* p = sequence; *p != '\0'; ++p) {
        if (p[0] == '$' && p[1] == '<') {  // terminfo padding, not bytes to send
            const char* end = std::strchr(p, '>');
            if (end != nullptr) {
                p = end;
                continue;
            }
        }
        out.push_back(*p);
    }
}

void prepareEmergencyRestore(const struct termios& shellModes, const char* resetCursorStyle) {
    std::string sequence;
    appendWithoutPadding(sequence, resetCursorStyle);
    appendWithoutPadding(sequence, capability("sgr0"));
    appendWithoutPadding(sequence, capability("cnorm"));
    // Keypad transmit mode off, as endwin leaves it: else the shell's cursor
    // keys would arrive in their application form.
    appendWithoutPadding(sequence, capability("rmkx"));
    appendWithoutPadding(sequence, capability("rmcup"));
    if (sequence.size() >= sizeof emergency.sequence) sequence.clear();
    std::memcpy(emergency.sequence, sequence.data(), sequence.size());
    emergency.sequenceLength = sequence.size();
    emergency.shellModes = shellModes;

    static bool registered = false;
    if (!registered) {
        registered = true;
        std::atexit(restoreTerminalAtExit);
        for (int s : kDeadlySignals) restoreTerminalOnSignal(s);
        for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) restoreTerminalOnSignal(s);
    }
    emergency.active = 1;
}

// putp goes through stdio's buffer, not the one curses flushes at each
// update: without the flush the sequence would wait there until the exit.
void sendNow(const char* sequence) {
    putp(sequence);
    std::fflush(stdout);
}

// --- keys ------------------------------------------------------------------
struct ControlKeySpec {
    const char* capability;
    const char* xtermSequence;  // what most terminals send when terminfo is silent
};
constexpr ControlKeySpec kControlKeys[] = {
    {"kEND5", "\033[1;5F"},
    {"kHOM5", "\033[1;5H"},
    {"kLFT5", "\033[1;5D"},
    {"kRIT5", "\033[1;5C"},
};

// What the editing keys send on the common terminals. A TERM that does not
// match the terminal (xterm-256color inside tmux or screen is frequent)
// would otherwise turn Home into Esc followed by "[1~", erasing the line;
// sequences the description already uses are left alone.
struct KeySequence {
    const char* sequence;
    int cursesKey;
};
constexpr KeySequence kCommonEditingKeys[] = {
    {"\033[1~", KEY_HOME}, {"\033[7~", KEY_HOME}, {"\033[H", KEY_HOME}, {"\033OH", KEY_HOME},
    {"\033[4~", KEY_END},  {"\033[8~", KEY_END},  {"\033[F", KEY_END},  {"\033OF", KEY_END},
    {"\033[2~", KEY_IC},   {"\033[3~", KEY_DC},
    {"\033[A", KEY_UP},    {"\033[B", KEY_DOWN},  {"\033[C", KEY_RIGHT}, {"\033[D", KEY_LEFT},
    {"\033OA", KEY_UP},    {"\033OB", KEY_DOWN},  {"\033OC", KEY_RIGHT}, {"\033OD", KEY_LEFT},
};

void defineCommonEditingKeys() {
    for (const KeySequence& k : kCommonEditingKeys)
        if (key_defined(k.sequence) == 0) define_key(k.sequence, k.cursesKey);
}

RuntimeKeyCodes lookUpControlKeys() {
    int codes[4] = {};
    for (int i = 0; i < 4; ++i) {
        const char* sequence = capability(kControlKeys[i].capability);
        int code = sequence != nullptr ? key_defined(sequence) : 0;
        if (code <= 0) {
            const char* fallback = kControlKeys[i].xtermSequence;
            if (key_defined(fallback) == 0) define_key(fallback, KEY_MAX + 1 + i);
            code = key_defined(fallback);
        }
        codes[i] = code > 0 ? code : 0;
    }
    return RuntimeKeyCodes{codes[0], codes[1], codes[2], codes[3]};
}

}  // namespace

struct CursesTerminal::State {
    SCREEN* cursesScreen = nullptr;
    RuntimeKeyCodes keys;
    int colourCount = 0;
    int pairLimit = 0;
    short nextPair = 1;
    std::map<int, short> pairs;
    std::array<chtype, 256> attributeLook{};
    std::array<bool, 256> attributeLookKnown{};

    // What each terminal row shows: history rows, then the screen's rows.
    // The history rows are those that scrolled off the screen's top since
    // the last clearing, which the screen keeps: a terminal taller than the
    // screen shows the newest of them above it, out of reach of the cursor,
    // a view and not a place to edit.
    std::vector<ScreenRow> drawn;
    std::vector<bool> drawnValid;
    bool repaintAll = true;

    const char* setCursorStyle = nullptr;    // Ss
    const char* resetCursorStyle = nullptr;  // Se
    CursorShape styleSent = CursorShape::hidden;
    int visibility = -1;
    bool closed = false;

    short pairFor(short foreground, short background) {
        const int key = foreground * 256 + background;
        if (auto found = pairs.find(key); found != pairs.end()) return found->second;
        if (nextPair >= pairLimit) return 0;  // out of pairs: the terminal's default colours
        const short pair = nextPair++;
        init_pair(pair, foreground, background);
        pairs.emplace(key, pair);
        return pair;
    }

    chtype look(std::uint8_t attribute) {
        if (!attributeLookKnown[attribute]) {
            const CellStyle style = styleForAttribute(attribute, colourCount);
            chtype value = A_NORMAL;
            if (style.bold) value |= A_BOLD;
            if (style.blink) value |= A_BLINK;
            if (style.reverse) value |= A_REVERSE;
            if (style.foreground >= 0) value |= COLOR_PAIR(pairFor(style.foreground, style.background));
            attributeLook[attribute] = value;
            attributeLookKnown[attribute] = true;
        }
        return attributeLook[attribute];
    }

    // Row 25 never holds text (the flow of text ends at row 24 and nothing
    // is placed below it), so 24 rows show everything the program writes.
    bool sizeFits() const { return getmaxy(stdscr) >= kTextRows && getmaxx(stdscr) >= kScreenColumns; }

    void setVisibility(int wanted) {
        if (visibility == wanted) return;
        if (curs_set(wanted) == ERR && wanted == 2) curs_set(1);
        visibility = wanted;
    }

    // Before the update that moves the cursor to where it is shown.
    void chooseCursorStyle(CursorShape shape) {
        if (setCursorStyle == nullptr || styleSent == shape) return;
        const int style = shape == CursorShape::tall ? kStyleBlinkingBlock : kStyleBlinkingUnderline;
        sendNow(tparm(setCursorStyle, style, 0, 0, 0, 0, 0, 0, 0, 0));
        styleSent = shape;
    }

    void showCursor(CursorShape shape) {
        if (shape == CursorShape::hidden) {
            setVisibility(0);
        } else if (setCursorStyle != nullptr) {
            setVisibility(1);
        } else {
            setVisibility(shape == CursorShape::tall ? 2 : 1);
        }
    }

    // The terminal row of the screen's first row: the screen sits at the
    // bottom, so a taller terminal has history rows above it.
    static int screenTop() { return std::max(0, getmaxy(stdscr) - kScreenRows); }

    // The screen rows in view: all 25, or rows 1 to 24 on a 24-row terminal.
    static int screenRowsShown() { return std::min(kScreenRows, getmaxy(stdscr)); }

    // What the terminal row above the screen shows: the row that scrolled off
    // that many rows before the view's first row, or a blank one.
    static const ScreenRow& historyRow(const Screen& screen, int terminalRow, int top) {
        static const ScreenRow blank{};
        const ScreenRow* row = screen.rowAboveView(top - terminalRow);
        return row != nullptr ? *row : blank;
    }

    void drawRow(int terminalRow, const ScreenRow& row) {
        const auto index = static_cast<std::size_t>(terminalRow);
        if (drawnValid[index] && drawn[index] == row) return;
        std::array<chtype, kScreenColumns + 1> line{};
        for (int c = 0; c < kScreenColumns; ++c)
            line[c] = static_cast<unsigned char>(visibleCharacter(row[c].code)) | look(row[c].attribute);
        mvwaddchnstr(stdscr, terminalRow, 0, line.data(), kScreenColumns);
        drawn[index] = row;
        drawnValid[index] = true;
    }

    void draw(const Screen& screen) {
        const int top = screenTop();
        const int shown = screenRowsShown();
        // The rows drawn are the terminal's rows: a new height is a new layout.
        if (repaintAll || drawn.size() != static_cast<std::size_t>(top + shown)) {
            // A resize may leave anything anywhere: start from a cleared terminal.
            werase(stdscr);
            clearok(curscr, TRUE);
            drawn.assign(static_cast<std::size_t>(top + shown), ScreenRow{});
            drawnValid.assign(drawn.size(), false);
            repaintAll = false;
        }
        for (int t = 0; t < top; ++t) drawRow(t, historyRow(screen, t, top));
        for (int r = 1; r <= shown; ++r) drawRow(top + r - 1, screen.viewRow(r));
        const int cursorRow = std::clamp(screen.cursorRow(), 1, shown) - 1;
        const int cursorColumn = std::clamp(screen.cursorColumn(), 1, kScreenColumns) - 1;
        wmove(stdscr, top + cursorRow, cursorColumn);
        wnoutrefresh(stdscr);
    }

    void showSizeNotice() {
        setVisibility(0);
        werase(stdscr);
        const int width = getmaxx(stdscr);
        mvwaddnstr(stdscr, 0, 0, "TARVELO needs a terminal of at least 80 x 24.", width);
        if (getmaxy(stdscr) > 1) mvwaddnstr(stdscr, 1, 0, "Please make this window larger.", width);
        wnoutrefresh(stdscr);
        doupdate();
        repaintAll = true;
    }

    // The next curses key, or kInputInterrupted / kInputEnded /
    // kInputContinued.
    int nextInput() {
        int emptyReads = 0;
        for (;;) {
            if (takeContinued()) return kInputContinued;
            const int c = wgetch(stdscr);  // never blocks: nodelay
            if (c != ERR) return c;
            switch (waitForInput(STDIN_FILENO)) {
                case WaitResult::interrupted:
                    return kInputInterrupted;
                case WaitResult::hangup:
                    return kInputEnded;
                case WaitResult::ready:
                    if (++emptyReads > kEmptyReadsBeforeEnd) return kInputEnded;
                    break;
                case WaitResult::signal:  // a resize (the next wgetch reports it) or a continue
                case WaitResult::timeout:
                    break;
            }
        }
    }

    // Back from a stop that curses did not see (SIGSTOP from outside, then
    // SIGCONT): the shell may have set its own modes (Return would arrive as
    // a line feed) and written over the screen. Set ours again and repaint
    // everything, the cursor's look included.
    void resumeAfterStop() {
        reset_prog_mode();
        repaintAll = true;
        visibility = -1;
        styleSent = CursorShape::hidden;
    }

    // Gives the terminal back to the shell: its cursor style, modes and
    // screen. False when that was done before.
    bool leave() {
        if (closed) return false;
        closed = true;
        if (resetCursorStyle != nullptr && styleSent != CursorShape::hidden) sendNow(resetCursorStyle);
        endwin();
        emergency.active = 0;
        return true;
    }

    // Waits while the terminal is too small. 0 once it fits, else the key
    // code that readKey should return. Keys typed meanwhile are dropped:
    // the typist cannot see where they would go.
    int waitUntilFits() {
        while (!sizeFits()) {
            showSizeNotice();
            const int c = nextInput();
            if (c == kInputInterrupted) return kKeyInterrupted;
            if (c == kInputEnded) return kKeyEndOfInput;
            if (c == kInputContinued) resumeAfterStop();
        }
        return 0;
    }
};

CursesTerminal::CursesTerminal(std::unique_ptr<State> state) : state_(std::move(state)) {}

std::unique_ptr<CursesTerminal> CursesTerminal::open() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return nullptr;
    struct termios shellModes {};
    if (tcgetattr(STDIN_FILENO, &shellModes) != 0) return nullptr;

    const std::string type = installedTerminalType(std::getenv("TERM"));
    if (type.empty()) return nullptr;
    SCREEN* screen = newterm(type.c_str(), stdout, stdin);
    if (screen == nullptr) return nullptr;
    set_term(screen);
    if (capability("cup") == nullptr) {  // no cursor addressing: no full screen
        endwin();
        delscreen(screen);
        return nullptr;
    }

    auto state = std::make_unique<State>();
    state->cursesScreen = screen;
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    noqiflush();      // Ctrl+C must not throw away type-ahead
    typeahead(-1);    // finish every update, even with keys waiting
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    nodelay(stdscr, TRUE);  // the wait is ours, so signals can cut it short
    set_escdelay(kEscapeDelayMs);
    scrollok(stdscr, FALSE);
    idlok(stdscr, TRUE);  // let curses scroll the terminal instead of repainting
    if (has_colors() && coloursWanted(std::getenv("NO_COLOR"))) {
        start_color();
        state->colourCount = COLORS;
        state->pairLimit = std::min(COLOR_PAIRS, 256);
    }
    state->keys = lookUpControlKeys();
    defineCommonEditingKeys();
    state->setCursorStyle = capability("Ss");
    state->resetCursorStyle = state->setCursorStyle != nullptr ? capability("Se") : nullptr;
    state->visibility = -1;
    state->setVisibility(0);
    prepareEmergencyRestore(shellModes, state->resetCursorStyle);
    installContinueHandler();
    return std::unique_ptr<CursesTerminal>(new CursesTerminal(std::move(state)));
}

CursesTerminal::~CursesTerminal() {
    state_->leave();
    delscreen(state_->cursesScreen);
}

// The screen keeps the rows that scroll off it, and drops them when cleared.
void CursesTerminal::rowScrollingOff(const ScreenRow&) {}
void CursesTerminal::screenClearing(const Screen&) {}

void CursesTerminal::present(const Screen& screen) {
    State& s = *state_;
    if (s.closed) return;
    if (!s.sizeFits() && s.waitUntilFits() != 0) return;
    s.setVisibility(0);
    s.draw(screen);
    doupdate();
}

int CursesTerminal::readKey(const Screen& screen, CursorShape cursor) {
    State& s = *state_;
    if (s.closed) return kKeyEndOfInput;
    for (;;) {
        if (!s.sizeFits()) {
            if (const int code = s.waitUntilFits(); code != 0) return code;
        }
        if (cursor == CursorShape::hidden) s.setVisibility(0);
        s.chooseCursorStyle(cursor);
        s.draw(screen);
        doupdate();
        // With the view moved back the cursor's row is out of view.
        s.showCursor(screen.viewOffset() > 0 ? CursorShape::hidden : cursor);

        const int c = s.nextInput();
        if (c == kInputInterrupted) return kKeyInterrupted;
        if (c == kInputEnded) return kKeyEndOfInput;
        if (c == KEY_RESIZE) {
            s.repaintAll = true;
            continue;
        }
        if (c == kInputContinued) {
            s.resumeAfterStop();
            continue;
        }
        return decodeKey(c, s.keys);
    }
}

void CursesTerminal::close(const Screen& screen) {
    if (!state_->leave()) return;
    // Back in the shell's own screen: leave the last screen's text there, so
    // "*Break*" or a fatal-error report can still be read.
    // std::cout shares stdout's buffer, which curses wrote through.
    std::fflush(stdout);
    writeScreenLines(std::cout, screen);
    std::cout.flush();
}

void CursesTerminal::ringBell() {
    if (!state_->closed) beep();
}

}  // namespace tarvelo::platform
