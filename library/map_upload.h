#pragma once
// The upload of my own maps to the library: once per run, the maps started on this device that
// were played enough by the remote thresholds and whose content the library does not hold yet
// are published, at most "maps_Q_allowed_to_upload_to_Server" of them.
#include "platform/backend/db_future.h"

#include <cstdint>
#include <set>
#include <string>

class C_map_to_Server_upload
{
public:
    ~C_map_to_Server_upload() { m_write.release(); }

    // One upload step: considers queued names for at most 50 ms and uploads the first that
    // qualifies; stops the run when the queue is used up or the limit is reached.
    void f_try_to_consider_first_map_as_next();
    void f_stop_to_upload_maps_to_Server();
    // Starts the run: books the pending play time and queues every name with a start count.
    void f_start_run();
    // The completion of a write: the next step may run, or the run stops on an error.
    void f_on_write_complete(vx::db::Error error);

    vx::db::Future<void> m_write;
    uint8_t m_bl_ready_for_next = 1;
    std::set<std::string> m_queue;
    int32_t m_state = 0; // 0 no run yet, 1 running, 2 stopped for this run
    int32_t m_uploads_this_run = 0;

private:
    bool f_qualifies(const std::string& name, std::string& content_key, std::string& file) const;
    void f_upload(const std::string& name, const std::string& content_key, const std::string& file);
};

extern C_map_to_Server_upload g__msu;

// The info string of my local map `name` whose file has that CRC-32.
std::string gf_upload_info_string(const std::string& name, uint32_t crc);

// The start conditions of the upload run, each of which must hold.
bool gf_upload_may_run();

// The main tick's upload block (the last of the library blocks, after the caches).
void gf_tick_library_upload();
