// Linked into every test binary: ctest starts one process per test, and processes of one suite
// run at once, so each process moves its writable folder (VELONIX_DATA_DIR) into a subfolder of
// its own, removed again when the process ends. Saved games, settings and the embedded database's
// store are then never shared between tests running side by side.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

class Per_process_data_folder
{
public:
    Per_process_data_folder()
    {
        const char* base = std::getenv("VELONIX_DATA_DIR");
        if (!base || !*base)
            return;
        m_folder = std::string(base) + (std::string(base).back() == '/' ? "" : "/") + "p" + std::to_string(::getpid()) + "/";
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
        std::filesystem::create_directories(m_folder, error);
        setenv("VELONIX_DATA_DIR", m_folder.c_str(), 1);
    }
    ~Per_process_data_folder()
    {
        if (m_folder.empty())
            return;
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }

private:
    std::string m_folder;
};

const Per_process_data_folder g_per_process_data_folder;

} // namespace
