// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: key streams through the line editor and the line input.
// Invariants: the line never exceeds 255 characters, the cursor stays in the
// line, and drawing the line keeps the screen cursor on the screen.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "console/line_editor.hpp"
#include "console/line_input.hpp"
#include "console/program_end.hpp"
#include "support/fake_devices.hpp"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

// Bytes are keys; 0xFF stands for a key without a character.
int keyFor(std::uint8_t byte) { return byte == 0xFF ? tarvelo::kKeyRefused : byte; }

void fuzzEditor(const std::uint8_t* data, std::size_t size) {
    tarvelo::EditState state;
    for (std::size_t i = 0; i < size; ++i) {
        tarvelo::applyKey(state, keyFor(data[i]), static_cast<int>(i % 80) + 1);
        require(state.line.size() <= tarvelo::kMaxLineLength);
        require(state.cursor <= state.line.size());
    }
}

void fuzzLineInput(const std::uint8_t* data, std::size_t size) {
    tarvelo::testing::FakeMachine machine;
    // Start low on the screen so long lines scroll.
    machine.console.moveCursor(20, 1);
    for (std::size_t i = 0; i < size; ++i) machine.terminal.typeKey(keyFor(data[i]));
    tarvelo::LineInput input(machine.console);
    try {
        for (;;) input.inputText("Prompt: ");
    } catch (const tarvelo::ProgramEnd&) {
    }
    const tarvelo::Screen& screen = machine.console.screen();
    require(screen.cursorRow() >= 1 && screen.cursorRow() <= 25);
    require(screen.cursorColumn() >= 1 && screen.cursorColumn() <= 80);
    for (auto [row, column] : machine.terminal.cursorAtRead) {
        require(row >= 1 && row <= 24);
        require(column >= 1 && column <= 80);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    fuzzEditor(data, size);
    fuzzLineInput(data, size);
    return 0;
}
