// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/MemoryStatus.h"

#include <fcntl.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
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
        // The size test comes first so that line[key.size()] exists, and the colon test keeps a
        // key from matching a longer name that merely starts with it.
        if (line.size() <= key.size() || line.substr(0, key.size()) != key ||
            line[key.size()] != ':')
            continue;
        line.remove_prefix(key.size() + 1);
        while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
        std::uint64_t value = 0;
        // Parsing stops at the first non-digit, so the " kB" after the number is ignored; a
        // missing or overflowing number gives nothing, and later lines are not tried.
        const auto [ptr, error] = std::from_chars(line.data(), line.data() + line.size(), value);
        if (error != std::errc() || ptr == line.data()) return std::nullopt;
        return value;
    }
    return std::nullopt;
}

// The whole of a small file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string text;
    char buffer[4096];
    // Reads until read() returns 0 instead of asking for the size first, since files under /proc
    // report a size of 0.
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            ::close(fd);
            if (got < 0) return std::nullopt;
            return text;
        }
        text.append(buffer, std::size_t(got));
    }
}

int LoadPercent(std::uint64_t total, std::uint64_t available) {
    if (total == 0) return 0;
    // Without this cap the unsigned subtraction below would wrap round to a huge number.
    if (available > total) available = total;
    // Multiplying before dividing keeps the fraction: total 16000 and available 6000 give 1000000
    // / 16000 = 62, rounded down from 62.5.
    return static_cast<int>((total - available) * 100 / total);
}

}  // namespace

MemoryStatus ParseMemInfo(std::string_view text) {
    MemoryStatus status;
    const auto total = MemInfoKilobytes(text, "MemTotal");
    if (!total || *total == 0) return status;
    std::optional<std::uint64_t> available = MemInfoKilobytes(text, "MemAvailable");
    // MemFree leaves out reclaimable cache, so the load comes out higher this way; with neither
    // line, available counts as 0 and the load is 100.
    if (!available) available = MemInfoKilobytes(text, "MemFree");
    status.totalBytes = *total * 1024;
    status.loadPercent = LoadPercent(*total, available.value_or(0));
    return status;
}

MemoryStatus ReadMemoryStatus() {
    // Read with the system's own calls: a C++ file stream would set up the standard library's
    // locales at start (about 300 KiB of its pages) for these few lines.
    if (const std::optional<std::string> text = ReadWholeFile("/proc/meminfo")) {
        const MemoryStatus status = ParseMemInfo(*text);
        // A total of 0 means the text gave no usable figure, so control goes on to sysinfo.
        if (status.totalBytes != 0) return status;
    }
    struct sysinfo info {};
    if (sysinfo(&info) != 0) return {};
    const std::uint64_t unit = info.mem_unit == 0 ? 1 : info.mem_unit;
    MemoryStatus status;
    status.totalBytes = info.totalram * unit;
    // Both counts are in mem_unit units, which cancel out in the percentage; only the byte total
    // needs scaling.
    status.loadPercent = LoadPercent(info.totalram, info.freeram + info.bufferram);
    return status;
}

}  // namespace trivo
