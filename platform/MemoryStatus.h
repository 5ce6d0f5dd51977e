// SPDX-License-Identifier: GPL-3.0-or-later
// The machine's memory figures for the about box: total physical memory and the share in use.
#pragma once

#include <cstdint>
#include <string_view>

namespace trivo {

struct MemoryStatus {
    std::uint64_t totalBytes = 0;
    int loadPercent = 0;  // 0..100, the share of physical memory in use
};

// From /proc/meminfo (MemTotal, MemAvailable), else from sysinfo(2).
MemoryStatus ReadMemoryStatus();
// The figures from the text of /proc/meminfo; totalBytes 0 when MemTotal is missing.
MemoryStatus ParseMemInfo(std::string_view text);

}  // namespace trivo
