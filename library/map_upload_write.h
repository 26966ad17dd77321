#pragma once
// The one multi-path write that publishes a map in the writable store: its info string, five
// zero counters and its file, all under the same key.
#include "platform/backend/db_value.h"

#include <string>
#include <utility>
#include <vector>

std::vector<std::pair<std::string, vx::db::Value>> gf_map_upload_write(const std::string& key, const std::string& info,
                                                                       const std::string& file_base64);
