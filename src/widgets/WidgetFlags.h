#pragma once

#include <cstdint>

namespace larkmead {

/// The bits of the word that every update, draw and hit-test pass carries down the widget tree.
struct WidgetFlags {
    enum : std::uint32_t {
        Update = 0x01,
        DirtyOnUpdate = 0x02,
        Draw = 0x04,
        Clip = 0x08,
        AllowMouse = 0x10,
        AllowFocus = 0x20,
        Batching = 0x40,
        UntintedBlits = 0x80,

        Default = Update | Draw | Clip | AllowMouse | AllowFocus,
        All = 0xFFFFFFFF,
    };
};

/// A change to a flags word. A bit that is both added and removed ends up removed.
struct FlagsMod {
    std::uint32_t added = 0;
    std::uint32_t removed = 0;

    constexpr std::uint32_t Apply(std::uint32_t flags) const { return (flags | added) & ~removed; }
};

/// The flags of a pass: one word for the widgets below the base modal widget, one for it and those above.
struct ModalFlags {
    std::uint32_t overFlags = WidgetFlags::Default;
    std::uint32_t underFlags = WidgetFlags::Default;
    bool isOver = true;

    /// Whether the flag is in force at the present point of the pass.
    constexpr bool Has(std::uint32_t flag) const { return ((isOver ? overFlags : underFlags) & flag) != 0; }
};

} // namespace larkmead
