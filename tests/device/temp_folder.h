// A fresh folder under the system's temporary folder for one test, removed afterwards.
#pragma once
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace gg::test {

class TempFolder {
  public:
    TempFolder() {
        static std::atomic<int> counter{0};
        // The process id keeps parallel test runs apart and the counter keeps folders within one
        // process apart, as in gg_device_4711_0 and gg_device_4711_1.
        path_ = std::filesystem::temp_directory_path() /
                ("gg_device_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        // An earlier process with the same id may have ended without cleaning up.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        // The error code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace gg::test
