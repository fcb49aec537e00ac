/*
 * Turns the signal information and machine context of a crash into text in a fixed buffer.
 * `WalkStack` or `WalkFramePointers` fills a `Stack` with bare addresses, and `DescribeStack` puts
 * names to them later, so finding frames does not depend on naming them. The other describing
 * functions read the context and append to the same `Report`. On x86-64 `WalkStack` may change the
 * context's instruction and stack pointers, so whatever shows the registers as they were at the
 * crash has to run before it or use a copy.
 */
#include "platform/crash/Report.h"

#include <SDL_version.h>

#include <cerrno>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>

#include <cxxabi.h>
#include <dlfcn.h>
#include <link.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <unwind.h>

namespace larkmead::crash {

namespace {

using Address = std::uintptr_t;

struct Registers {
    Address programCounter = 0;
    Address stackPointer = 0;
    Address framePointer = 0;
};

Registers GetRegisters([[maybe_unused]] const ucontext_t& context) {
#if defined(__x86_64__)
    const greg_t* r = context.uc_mcontext.gregs;
    return {Address(r[REG_RIP]), Address(r[REG_RSP]), Address(r[REG_RBP])};
#elif defined(__aarch64__)
    // Register 29 is the frame pointer in the AArch64 calling convention.
    return {context.uc_mcontext.pc, context.uc_mcontext.sp, context.uc_mcontext.regs[29]};
#else
    return {};
#endif
}

struct Fault {
    int signal;
    /// The signal's `si_code`, or `kAnyCause`.
    int cause;
    // Only printed; it has no part in the matching.
    unsigned code;
    const char* name;
};

// Zero is also `SI_USER`, the cause of a signal sent with `kill`, so such a signal can match only
// the rows that take any cause.
constexpr int kAnyCause = 0;
constexpr Fault kStackOverflow{SIGSEGV, kAnyCause, 0xC00000FD, "Stack Overflow"};
// The first matching row wins, so a row for one cause must stand above the `kAnyCause` row of its
// signal. A `SIGBUS` with `BUS_ADRERR` passes over the alignment row and becomes "In Page Error".
constexpr Fault kFaults[] = {
    {SIGSEGV, kAnyCause, 0xC0000005, "Access Violation"},
    {SIGBUS, BUS_ADRALN, 0x80000002, "Data Type Misalignment"},
    {SIGBUS, kAnyCause, 0xC0000006, "In Page Error"},
    {SIGILL, ILL_PRVOPC, 0xC0000096, "Privileged Instruction"},
    {SIGILL, kAnyCause, 0xC000001D, "Illegal Instruction"},
    {SIGFPE, FPE_INTDIV, 0xC0000094, "Integer Divide by Zero"},
    {SIGFPE, FPE_INTOVF, 0xC0000095, "Integer Overflow"},
    {SIGFPE, FPE_FLTDIV, 0xC000008E, "Divide by Zero"},
    {SIGFPE, FPE_FLTOVF, 0xC0000091, "Float Overflow"},
    {SIGFPE, FPE_FLTUND, 0xC0000093, "Float Underflow"},
    {SIGFPE, FPE_FLTRES, 0xC000008F, "Float Inexact Result"},
    {SIGFPE, FPE_FLTSUB, 0xC000008C, "Array Bounds Exceeded"},
    {SIGFPE, kAnyCause, 0xC0000090, "Float Invalid Operation"},
    {SIGTRAP, TRAP_TRACE, 0x80000004, "Single step"},
    {SIGTRAP, kAnyCause, 0x80000003, "Breakpoint"},
    {SIGABRT, kAnyCause, SIGABRT, "Abort"},
};

/// An access that fails this near the stack pointer has run off the end of the stack.
constexpr Address kStackReach = 64 * 1024;

const Fault* FindFault(const siginfo_t& signal, const ucontext_t& context) {
    // Signals reuse each other's cause numbers, so this means something only together with the
    // `SIGSEGV` test below.
    const bool badAddress = signal.si_code == SEGV_MAPERR || signal.si_code == SEGV_ACCERR;
    // Adding the reach lets one unsigned comparison cover both sides of the stack pointer. An
    // access 0x100 below it gives 0xFF00, which is under 0x20000 and counts as an overflow; one
    // 0x20000 below wraps round to a huge number and does not.
    const Address distance = Address(signal.si_addr) - GetRegisters(context).stackPointer + kStackReach;
    if (signal.si_signo == SIGSEGV && badAddress && distance < 2 * kStackReach)
        return &kStackOverflow;
    for (const Fault& fault : kFaults) {
        if (fault.signal == signal.si_signo && (fault.cause == kAnyCause || fault.cause == signal.si_code))
            return &fault;
    }
    // `DescribeFault` then prints the bare signal number.
    return nullptr;
}

struct LogicalAddress {
    const char* module = "";
    /// From 1; 0 outside every module.
    int segment = 0;
    /// Within the module, as `addr2line` takes it.
    Address offset = 0;
};

// Asks the loader for each module in turn until a loaded segment contains the address. When none
// does, the result keeps its defaults, and `WalkStack` takes segment 0 as the sign of a bad
// program counter.
LogicalAddress GetLogicalAddress(Address address) {
    struct Search {
        Address address;
        LogicalAddress result;
    } search{address, {}};

    const auto visit = [](dl_phdr_info* module, std::size_t, void* data) {
        Search& search = *static_cast<Search*>(data);
        // For a module loaded above the address this wraps to a huge offset, which the range test
        // below turns down.
        const Address offset = search.address - module->dlpi_addr;
        int segment = 0;
        for (const auto& header : std::span(module->dlpi_phdr, module->dlpi_phnum)) {
            if (header.p_type != PT_LOAD)
                continue;
            // Counts loadable segments only, so the number is not an index into the program header
            // table.
            ++segment;
            if (offset - header.p_vaddr < header.p_memsz) {
                // The loader gives the main program an empty name.
                const char* path = *module->dlpi_name ? module->dlpi_name : program_invocation_short_name;
                const char* slash = std::strrchr(path, '/');
                // The name is not copied: it points into the loader's string or the program's own
                // name.
                search.result = {slash ? slash + 1 : path, segment, offset};
                return 1;
            }
        }
        return 0;
    };
    dl_iterate_phdr(visit, &search);
    return search.result;
}

/// The sanitizers have no say in reading a crashed stack.
__attribute__((no_sanitize("address", "undefined"))) Address ReadWord(Address address) {
    return *reinterpret_cast<const volatile Address*>(address);
}

void DescribePlace(Report& report, Address address, bool isReturnAddress, FrameStyle style) {
    // A call that never returns may be the last instruction of its function.
    Dl_info symbol{};
    // Only the lookup steps back by one byte; the printed offset does not. If a function at 0x1000
    // ends with a call that returns to 0x1020, the lookup uses 0x101F and finds that function, and
    // the report says +20.
    if (!dladdr(reinterpret_cast<void*>(address - isReturnAddress), &symbol) || !symbol.dli_sname) {
        const LogicalAddress logical = GetLogicalAddress(address);
        report.Print(" %04X:%08" PRIXPTR " %s", logical.segment, logical.offset, logical.module);
        return;
    }
    // Gives null for a name that is not a mangled C++ one, such as that of a C function, and the
    // raw name is printed instead.
    char* demangled = style == FrameStyle::Demangled
                          ? abi::__cxa_demangle(symbol.dli_sname, nullptr, nullptr, nullptr)
                          : nullptr;
    // The limit of 256 keeps a long template name from pushing the offset out of the line buffer
    // in `Print`.
    report.Print(" %.256s+%" PRIXPTR, demangled ? demangled : symbol.dli_sname,
                 address - Address(symbol.dli_saddr));
    std::free(demangled);
}

} // namespace

void Report::Append(std::string_view text) {
    for (const char character : text) {
        if (character != '\r' && mSize < mText.size())
            mText[mSize++] = character;
    }
}

void Report::Print(const char* format, ...) {
    // On the stack, to stay off the heap. A longer text is cut to 511 characters and loses its
    // line break if that came last.
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    Append(line);
}

// The frame that takes the last place is stored and still gives false, so a walk stops without
// trying another.
bool Stack::Add(const Frame& frame) {
    if (count < frames.size())
        frames[count++] = frame;
    return count < frames.size();
}

void WalkStack(ucontext_t& context, Stack& stack) {
#if defined(__x86_64__)
    // A call through a bad pointer lands where there is nothing to unwind by; it is undone by hand.
    if (const Registers at = GetRegisters(context); GetLogicalAddress(at.programCounter).segment == 0) {
        stack.Add({at.stackPointer, at.programCounter});
        // The call had only pushed its return address when it landed, so taking that word off the
        // stack, as a return would, puts the context back in the caller. The unwinder reads the
        // context from the signal's frame, so `context` must be that very object for this to
        // count.
        context.uc_mcontext.gregs[REG_RIP] = greg_t(ReadWord(at.stackPointer));
        context.uc_mcontext.gregs[REG_RSP] += sizeof(Address);
    }
#endif
    struct Walk {
        Stack& stack;
        // Read after the repair above, since the unwinder will come upon the repaired program
        // counter.
        Address firstWanted;
        bool pastHandler;
    } walk{stack, GetRegisters(context).programCounter, false};

    const auto visit = [](_Unwind_Context* frame, void* data) {
        Walk& walk = *static_cast<Walk*>(data);
        const Address programCounter = _Unwind_GetIP(frame);
        // The unwinding starts in this function and first passes through the handler. Those frames
        // are skipped until the interrupted program counter turns up; from there on each one is
        // kept.
        walk.pastHandler = walk.pastHandler || programCounter == walk.firstWanted;
        const bool more = programCounter != 0 &&
                          (!walk.pastHandler || walk.stack.Add({_Unwind_GetCFA(frame), programCounter}));
        return more ? _URC_NO_REASON : _URC_END_OF_STACK;
    };
    _Unwind_Backtrace(visit, &walk);
}

// Follows the chain of saved frame pointers, so it needs no unwind tables but finds callers only
// through code that keeps a frame pointer.
void WalkFramePointers(const ucontext_t& context, Stack& stack) {
    const Registers registers = GetRegisters(context);
    Frame frame{registers.framePointer, registers.programCounter};
    // One less, so that a frame pointer equal to the stack pointer still passes the test for
    // rising addresses.
    Address previous = registers.stackPointer - 1;
    // Each frame is stored before its address is checked. Addresses must rise, so a damaged chain
    // cannot loop, and a null frame pointer ends the walk.
    while (stack.Add(frame) && frame.address > previous && frame.address % sizeof(Address) == 0) {
        previous = frame.address;
        // With a frame at 0x7000, the caller's frame pointer is read from 0x7000 and the return
        // address from 0x7008.
        frame = {ReadWord(previous), ReadWord(previous + sizeof(Address))};
    }
}

void DescribeFault(Report& report, const siginfo_t& signal, const ucontext_t& context) {
    if (const Fault* fault = FindFault(signal, context))
        report.Print("Exception: %s (code 0x%x)", fault->name, fault->code);
    else
        report.Print("Unknown exception: (code 0x%x)", signal.si_signo);
    // This is the address of the instruction that was interrupted, not of the memory it touched.
    // It completes the line begun above.
    report.Print(" at address %016" PRIXPTR " in thread %X\n", GetRegisters(context).programCounter,
                 gettid());
}

void DescribeModule(Report& report, const ucontext_t& context) {
    const LogicalAddress logical = GetLogicalAddress(GetRegisters(context).programCounter);
    report.Print("Module: %s\nLogical Address: %04X:%08" PRIXPTR "\n", logical.module, logical.segment,
                 logical.offset);
}

void DescribeStack(Report& report, const Stack& stack, FrameStyle style) {
    for (std::size_t i = 0; i < stack.count; ++i) {
        const Frame& frame = stack.frames[i];
        report.Print("%016" PRIXPTR " %016" PRIXPTR, frame.address, frame.programCounter);
        // Frame 0 holds the interrupted instruction itself; the ones after it hold return
        // addresses, hence `i > 0`.
        if (style != FrameStyle::AddressOnly)
            DescribePlace(report, frame.programCounter, i > 0, style);
        report.Append("\n");
    }
}

void DescribeRegisters([[maybe_unused]] Report& report, [[maybe_unused]] const ucontext_t& context) {
#if defined(__x86_64__)
    const greg_t* r = context.uc_mcontext.gregs;
    report.Print("RAX:%016llX RBX:%016llX RCX:%016llX\n", r[REG_RAX], r[REG_RBX], r[REG_RCX]);
    report.Print("RDX:%016llX RSI:%016llX RDI:%016llX\n", r[REG_RDX], r[REG_RSI], r[REG_RDI]);
    report.Print("R8: %016llX R9: %016llX R10:%016llX R11:%016llX\n", r[REG_R8], r[REG_R9], r[REG_R10],
                 r[REG_R11]);
    report.Print("R12:%016llX R13:%016llX R14:%016llX R15:%016llX\n", r[REG_R12], r[REG_R13], r[REG_R14],
                 r[REG_R15]);
    report.Print("RIP:%016llX RSP:%016llX  RBP:%016llX\n", r[REG_RIP], r[REG_RSP], r[REG_RBP]);
    // Four 16-bit selectors share this register slot, from the lowest: CS, GS, FS, SS. From
    // 0x002B000000000033, index 0 gives 0x33 and index 3 gives 0x2B.
    const auto segment = [r](int index) { return unsigned(r[REG_CSGSFS] >> 16 * index & 0xFFFF); };
    report.Print("CS:%04X SS:%04X FS:%04X GS:%04X\n", segment(0), segment(3), segment(2), segment(1));
    report.Print("Flags:%08llX\n", r[REG_EFL]);
#elif defined(__aarch64__)
    const mcontext_t& r = context.uc_mcontext;
    // Four registers to a line; the last line ends early, after X30.
    for (int i = 0; i <= 30; ++i)
        report.Print("X%02d:%016llX%c", i, r.regs[i], i % 4 == 3 || i == 30 ? '\n' : ' ');
    report.Print("PC:%016llX SP:%016llX\nFlags:%08llX\n", r.pc, r.sp, r.pstate);
#endif
}

void DescribeSystem(Report& report) {
    if (utsname system{}; uname(&system) == 0)
        report.Print("%s Ver: %s %s\n", system.sysname, system.release, system.machine);
    // Asks the library that is running, which may be another version than the headers.
    SDL_version sdl{};
    SDL_GetVersion(&sdl);
    report.Print("SDL Ver: %d.%d.%d\n", sdl.major, sdl.minor, sdl.patch);
}

} // namespace larkmead::crash
