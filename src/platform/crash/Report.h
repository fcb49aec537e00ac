#pragma once

#include <array>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <ucontext.h>

// The parts of a crash report. The heap may be what is broken, so only demangling allocates.
namespace larkmead::crash {

/// Text in a buffer of its own; what does not fit is dropped.
class Report {
public:
    /// Leaves out carriage returns.
    void Append(std::string_view text);
    void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Truncate(std::size_t size) { mSize = size; }
    std::string_view GetText() const { return {mText.data(), mSize}; }

private:
    std::array<char, 32 * 1024> mText{};
    std::size_t mSize = 0;
};

struct Frame {
    std::uintptr_t address = 0;
    std::uintptr_t programCounter = 0;
};

/// Filled frame by frame, so a walk that crashes leaves what it had found.
struct Stack {
    std::array<Frame, 64> frames{};
    std::size_t count = 0;

    /// False when there is no room for another.
    bool Add(const Frame& frame);
};

/// From the richest to the one that needs the least of the process.
enum class FrameStyle { Demangled, Mangled, AddressOnly };

// Both walk up from the interrupted code; the first only works inside the signal's handler.
void WalkStack(ucontext_t& context, Stack& stack);
void WalkFramePointers(const ucontext_t& context, Stack& stack);

void DescribeFault(Report& report, const siginfo_t& signal, const ucontext_t& context);
void DescribeModule(Report& report, const ucontext_t& context);
void DescribeStack(Report& report, const Stack& stack, FrameStyle style);
void DescribeRegisters(Report& report, const ucontext_t& context);
void DescribeSystem(Report& report);

} // namespace larkmead::crash
