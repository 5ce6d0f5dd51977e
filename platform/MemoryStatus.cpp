// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/MemoryStatus.h"

#include <sys/sysinfo.h>

#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace trivo {

namespace {

// The number of kilobytes on the line "key:   1234 kB".
std::optional<std::uint64_t> MemInfoKilobytes(std::string_view text, std::string_view key) {
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (line.size() <= key.size() || line.substr(0, key.size()) != key ||
            line[key.size()] != ':')
            continue;
        line.remove_prefix(key.size() + 1);
        while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
        std::uint64_t value = 0;
        const auto [ptr, error] = std::from_chars(line.data(), line.data() + line.size(), value);
        if (error != std::errc() || ptr == line.data()) return std::nullopt;
        return value;
    }
    return std::nullopt;
}

int LoadPercent(std::uint64_t total, std::uint64_t available) {
    if (total == 0) return 0;
    if (available > total) available = total;
    return static_cast<int>((total - available) * 100 / total);
}

}  // namespace

MemoryStatus ParseMemInfo(std::string_view text) {
    MemoryStatus status;
    const auto total = MemInfoKilobytes(text, "MemTotal");
    if (!total || *total == 0) return status;
    std::optional<std::uint64_t> available = MemInfoKilobytes(text, "MemAvailable");
    if (!available) available = MemInfoKilobytes(text, "MemFree");
    status.totalBytes = *total * 1024;
    status.loadPercent = LoadPercent(*total, available.value_or(0));
    return status;
}

MemoryStatus ReadMemoryStatus() {
    std::ifstream file("/proc/meminfo");
    if (file) {
        const std::string text{std::istreambuf_iterator<char>(file), {}};
        const MemoryStatus status = ParseMemInfo(text);
        if (status.totalBytes != 0) return status;
    }
    struct sysinfo info {};
    if (sysinfo(&info) != 0) return {};
    const std::uint64_t unit = info.mem_unit == 0 ? 1 : info.mem_unit;
    MemoryStatus status;
    status.totalBytes = info.totalram * unit;
    status.loadPercent = LoadPercent(info.totalram, info.freeram + info.bufferram);
    return status;
}

}  // namespace trivo
