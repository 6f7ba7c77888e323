// What the tests of the actions share: a fresh folder per test, files read and written
// whole, a folder's names, and a small real disk that is full.
#pragma once

#include <sys/mount.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return out.good();
}

// The names in a folder, sorted.
inline std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A fresh folder, removed with everything in it afterwards.
class TempFolder {
public:
    TempFolder() {
        std::string name = (fs::temp_directory_path() / "tarnix-actions-XXXXXX").string();
        if (mkdtemp(name.data())) m_path = name;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!m_path.empty()) fs::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

// A real full disk: a 64 KiB tmpfs mounted at `point`, given `files` (name and bytes), then
// filled so that only `freePages` pages of 4 KiB are left (tmpfs hands out whole pages).
// Mounting needs root or CAP_SYS_ADMIN: Why() says why it is not there.
class FullDisk {
public:
    FullDisk(const fs::path& point, int freePages, const std::vector<std::pair<std::string, std::string>>& files = {})
        : m_point(point) {
        fs::create_directories(point);
        if (mount("tmpfs", point.c_str(), "tmpfs", 0, "size=64k") != 0) {
            m_why =
                std::string("cannot mount a tmpfs here (") + std::strerror(errno) + "): needs root or CAP_SYS_ADMIN";
            return;
        }
        m_mounted = true;
        for (const auto& [name, bytes] : files)
            if (!WriteFile(point / name, bytes)) m_why = "cannot write " + name + " on the tmpfs";
        // Pages held back while the rest fills up, then given back.
        const std::string page(4096, 'r');
        if (freePages > 0 && !WriteFile(point / "reserve", std::string(page.size() * freePages, 'r'))) {
            m_why = "the tmpfs is too small for the pages to leave free";
            return;
        }
        std::FILE* filler = std::fopen((point / "filler").c_str(), "wb");
        if (!filler) return;
        std::setvbuf(filler, nullptr, _IONBF, 0);
        while (std::fwrite(page.data(), 1, page.size(), filler) == page.size()) {
        }
        std::fclose(filler);
        fs::remove(point / "reserve");
    }
    ~FullDisk() {
        if (m_mounted) umount2(m_point.c_str(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool Ready() const { return m_mounted && m_why.empty(); }
    const std::string& Why() const { return m_why; }

    // How many bytes a new file takes before the disk is full: probed, then removed.
    size_t Room() const {
        std::FILE* probe = std::fopen((m_point / "probe").c_str(), "wb");
        if (!probe) return 0;
        std::setvbuf(probe, nullptr, _IONBF, 0);
        size_t room = 0;
        while (std::fputc('x', probe) != EOF) ++room;
        std::fclose(probe);
        fs::remove(m_point / "probe");
        return room;
    }

private:
    fs::path m_point;
    bool m_mounted = false;
    std::string m_why;
};
