/*
 * Builds the path and value pairs for one map: the info string and zeroed counters share a node
 * under the key, while the file goes under a separate node; the caller does the sending.
 */
#include "library/map_upload_write.h"

std::vector<std::pair<std::string, vx::db::Value>> gf_map_upload_write(const std::string& key, const std::string& info,
                                                                       const std::string& file_base64)
{
    const std::string node = "maps1/data/" + key + "/";
    return {
        {node + "00_info", vx::db::Value(info)},
        {node + "01_sstq", vx::db::Value(0)},
        {node + "02_ssft", vx::db::Value(0)},
        {node + "03_s_wq", vx::db::Value(0)},
        {node + "04_s_lq", vx::db::Value(0)},
        {node + "05_s_tp", vx::db::Value(0)},
        {"maps1/serv_stor/" + key, vx::db::Value(file_base64)},
    };
}
