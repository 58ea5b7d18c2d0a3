// A fresh folder under the system's temporary folder, removed with its content.
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace zandrel::testing {

class TempDir {
public:
    TempDir() {
        std::random_device rd;
        // Up to 100 random names are tried. create_directory returns false for a name that already
        // exists, so a taken name is skipped. If every try fails, path_ keeps the last name, which
        // was not created.
        for (int attempt = 0; attempt < 100; ++attempt) {
            path_ = std::filesystem::temp_directory_path() / ("zandrel-test-" + std::to_string(rd()));
            std::error_code ec;
            if (std::filesystem::create_directory(path_, ec)) return;
        }
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code form keeps the destructor from throwing. A removal that fails is ignored.
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace zandrel::testing
