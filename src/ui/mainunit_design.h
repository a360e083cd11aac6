// Design pixels of the right column and the texts of its group headers, shared by the
// building of the controls and their layout.
#pragma once

#include <array>

#include "app/settings.h"

namespace design {

inline constexpr int kGroupLeft = 8;
inline constexpr int kGroupWidth = 334;
inline constexpr int kLabelX = 8;
inline constexpr int kLabelW = 188;
inline constexpr int kFieldX = 200;
inline constexpr int kFieldW = 126;
inline constexpr int kRow = 26;  // row pitch
inline constexpr int kEditH = 23;
inline constexpr int kHeaderH = 22;
inline constexpr int kGap = 6;
inline constexpr int kWideW = kGroupWidth - 2 * kLabelX;  // a control across the whole group

// "Under musepekeren", the group kept below the scrolling part of the column.
inline constexpr int kInfoGroup = 6;

inline constexpr std::array<const char*, kGroupCount> kGroupTitles = {
    "Tuner og frekvens", "Bånd", "Tunerdata (L, C, releer og minimum L)", "Antenne",
    "Fødekabel mellom antenne og tuner", "Tap og effekt", "Under musepekeren"};

}  // namespace design
