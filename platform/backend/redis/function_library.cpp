// The tree's Redis function library (Lua), loaded into the server at start with its
// placeholders filled in: the key prefix and the sign-in secrets (@KEY_PREFIX@, @UID_SECRET@,
// @TOKEN_SECRET@), the expiry times (@ENTRY_SECONDS@, @SHARD_SECONDS@), the key and size limits
// of db_rules.h (@MAX_SEGMENT_BYTES@, @MAX_DEPTH@, @MAX_STRING_BYTES@), the server's limits
// (@LOG_BYTES@, @UPLOADS_PER_DAY@, @UPLOAD_BYTES_PER_DAY@, @PLAY_TIME_SLACK@); @OPEN_TREE@ is false, or true for a
// server without access rules (tests of the client); @FIXTURE_WRITERS@ is false, or true for a
// test server whose listed fixture writers set up any tree past the rules.
#include "platform/backend/redis/redis_server.h"

namespace vx::db::redis {

// Returns a pointer to a string literal, so nothing is to be freed and the placeholders must be
// replaced in a copy. The prefix and both secrets stand inside single-quoted Lua strings, so a
// value must hold no quote, backslash or line break. The other placeholders stand bare and must
// become a Lua number, true or false; left unreplaced, they keep the library from compiling.
const char* function_library()
{
    // The "#!lua" header must be the first bytes Redis sees, so the text starts right after the
    // opening delimiter; being raw, it passes escapes such as \128 to Lua unchanged. Redis does
    // not roll back a script, so vx_write and vx_commit check arguments, token, repeated operation
    // and access rules before their first write. Subtree ranges run from "<path>/" up to, not
    // including, "<path>0", because "0" is the byte after "/": for "a/b" they take "a/b/c" but not
    // "a/b0" or "a/bc". root_depth decides the shard: "v2/GR/ab/abc/o1" lives in "v2/GR/ab/abc".
    return R"lua(#!lua name=velonix
-- The tree's functions. Every read and write of the tree is one call, so each is atomic.
--
-- A shard is a subtree read or listened to whole. Its keys share one hash tag:
--   <P>{<shard>}:p  sorted set of the shard's leaf paths (all scores 0, ordered by bytes)
--   <P>{<shard>}:v  hash of leaf path -> typed value ("t"/"f", "i<decimal>", "d<16 hex bits>", "s<bytes>")
--   <P>{<shard>}:n  commit counter
--   <P>{<shard>}:l  change log, a stream of the last commits, entry id "<commit>-0",
--                   one field "c": "<len>:<path><len>:<value>" per changed leaf ("" value: removed)
--   <P>{<shard>}:b  the change log's bytes
--   <P>{<shard>}:o:<client>  the last operation number of that client applied (kept 2 minutes)
--   <P>{<shard>}:t  of a waiting list: uid -> server time of its entry's last "n" write
--   <P>{<shard>}:m  of a room: seat -> the uid that joined it
--   <P>{<shard>}:a  of a language's texts: text path -> its author's uid
--   <P>{maps1}:r    "<uid>/<map>" of every vote on a map
--   <P>{maps1}:u:<uid>  a player's starts and uploads (see the library's rules)
-- <P>shards lists the shards that ever held leaves. <P> is the key prefix, a secret put in at
-- load: only the functions know it, so a raw command of the client user cannot name a data key.
-- After each commit the shard's name is published on "vxc:<shard>"; the message carries no data.

local prefix = '@KEY_PREFIX@'
local uid_secret = '@UID_SECRET@'
local token_secret = '@TOKEN_SECRET@'
local open_tree = @OPEN_TREE@
local fixture_writers = @FIXTURE_WRITERS@
local entry_seconds = @ENTRY_SECONDS@
local shard_seconds = @SHARD_SECONDS@
local uid_alphabet = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789'
local log_length = 256
local log_bytes = @LOG_BYTES@
local op_memory_seconds = 120
local chunk = 500

local max_segment_bytes = @MAX_SEGMENT_BYTES@
local max_depth = @MAX_DEPTH@
local max_string_bytes = @MAX_STRING_BYTES@

-- What may be stored, the clients' own definition (their key and value checks are tested
-- against these): keys of 1 to max_segment_bytes bytes of UTF-8 without control characters
-- or any of "/.#$[]", at most max_depth of them in a path; values "t", "f", "i" and an int64 in
-- plain decimal, "d" and the 16 lower-case hex digits of a finite double, "s" and at most
-- max_string_bytes bytes of UTF-8.
local function is_utf8(text)
  local i = string.find(text, '[\128-\255]')
  while i do
    local c = string.byte(text, i)
    local length, low, high -- the bytes after the first, and the range of the second
    if c >= 0xC2 and c <= 0xDF then length, low, high = 1, 0x80, 0xBF
    elseif c == 0xE0 then length, low, high = 2, 0xA0, 0xBF
    elseif c == 0xED then length, low, high = 2, 0x80, 0x9F
    elseif c >= 0xE1 and c <= 0xEF then length, low, high = 2, 0x80, 0xBF
    elseif c == 0xF0 then length, low, high = 3, 0x90, 0xBF
    elseif c >= 0xF1 and c <= 0xF3 then length, low, high = 3, 0x80, 0xBF
    elseif c == 0xF4 then length, low, high = 3, 0x80, 0x8F
    else return false end
    local second = string.byte(text, i + 1)
    if second == nil or second < low or second > high then return false end
    for k = 2, length do
      local b = string.byte(text, i + k)
      if b == nil or b < 0x80 or b > 0xBF then return false end
    end
    i = string.find(text, '[\128-\255]', i + length + 1)
  end
  return true
end

local function is_key(seg)
  return #seg >= 1 and #seg <= max_segment_bytes and not string.find(seg, '[%z\1-\31\127/%.#%$%[%]]') and
    not string.find(seg, '\194[\128-\159]') and is_utf8(seg)
end

-- "" (the root) only when `root_too`.
local function is_path(path, root_too)
  if path == '' then return root_too end
  local depth = 0
  for seg in string.gmatch(path .. '/', '([^/]*)/') do
    depth = depth + 1
    if depth > max_depth or not is_key(seg) then return false end
  end
  return true
end

local function is_int64_text(text)
  local negative = string.sub(text, 1, 1) == '-'
  local digits = negative and string.sub(text, 2) or text
  if digits == '0' then return not negative end
  if not string.match(digits, '^[1-9]%d*$') or #digits > 19 then return false end
  return #digits < 19 or digits <= (negative and '9223372036854775808' or '9223372036854775807')
end

local function is_typed(typed)
  local kind, body = string.sub(typed, 1, 1), string.sub(typed, 2)
  if kind == 't' or kind == 'f' then return body == '' end
  if kind == 'i' then return is_int64_text(body) end
  if kind == 'd' then
    -- All exponent bits set: an infinity or a NaN.
    return #body == 16 and not string.find(body, '[^0-9a-f]') and tonumber(string.sub(body, 1, 3), 16) % 2048 ~= 2047
  end
  if kind == 's' then return #body <= max_string_bytes and is_utf8(body) end
  return false
end

local function is_decimal(text, digits)
  return text ~= nil and #text >= 1 and #text <= digits and not string.find(text, '[^0-9]')
end

-- Whether `path` or one of its ancestors is in the set `paths`.
local function inside_one_of(paths, path)
  if paths[''] or paths[path] then return true end
  local slash = string.find(path, '/', 1, true)
  while slash do
    if paths[string.sub(path, 1, slash - 1)] then return true end
    slash = string.find(path, '/', slash + 1, true)
  end
  return false
end

local function below_or_at(path, base)
  return base == '' or path == base or string.sub(path, 1, #base + 1) == base .. '/'
end

-- Whether no path of the list is another's, or lies inside another.
local function apart(paths)
  local set = {}
  for _, path in ipairs(paths) do
    if set[path] then return false end
    set[path] = true
  end
  for _, path in ipairs(paths) do
    set[path] = nil
    local clash = inside_one_of(set, path)
    set[path] = true
    if clash then return false end
  end
  return true
end

-- Whether args[first..last] are path/value pairs of storable leaves at or below `base`, none
-- inside another.
local function leaves_ok(args, base, first, last)
  local paths = {}
  for i = first, last, 2 do
    local path = args[i]
    if not is_path(path, false) or not below_or_at(path, base) or not is_typed(args[i + 1]) then return false end
    paths[#paths + 1] = path
  end
  return apart(paths)
end

-- The caller's part of a mutation: client id, operation number, uid and token.
local function caller_ok(args)
  return args[1] ~= nil and #args[1] >= 1 and #args[1] <= 64 and not string.find(args[1], '[^%w_-]') and
    is_decimal(args[2], 18) and args[3] ~= nil and #args[3] <= 64 and args[4] ~= nil and #args[4] <= 64
end

-- The targets of a write, {first argument, leaf count} each, or nil for a malformed call: the
-- caller's part, then per target a storable path, a decimal count within the arguments left
-- and that many storable leaves below it; no target inside another. Checked whole before any
-- rule or write runs.
local function write_targets(args)
  if not caller_ok(args) or #args < 6 then return nil end
  local targets, paths = {}, {}
  local i = 5
  while i <= #args do
    local path, count = args[i], args[i + 1]
    if not is_path(path, true) or not is_decimal(count, 9) then return nil end
    count = tonumber(count)
    if 2 * count > #args - i - 1 or not leaves_ok(args, path, i + 2, i + 1 + 2 * count) then return nil end
    targets[#targets + 1] = { i, count }
    paths[#paths + 1] = path
    i = i + 2 + 2 * count
  end
  if not apart(paths) then return nil end
  return targets
end

local function split(path)
  local segs = {}
  if path == '' then return segs end
  for seg in string.gmatch(path, '[^/]+') do segs[#segs + 1] = seg end
  return segs
end

-- How many keys name the shard that holds a path.
local function root_depth(segs)
  local first = segs[1]
  if first == 'txt_v_01' then return 2 end
  if first == 'v2' then
    if segs[2] == 'waiting_for_game' then return 3 end
    if segs[2] == 'GR' then return 4 end
    return 2
  end
  return 1
end

local function join(segs, n)
  return table.concat(segs, '/', 1, n)
end

-- The shard a leaf at `path` lives in.
local function leaf_shard(path)
  local segs = split(path)
  local depth = root_depth(segs)
  if #segs <= depth then return path end
  return join(segs, depth)
end

local function key(shard, part) return prefix .. '{' .. shard .. '}:' .. part end
local function registry() return prefix .. 'shards' end

local function under(path)
  return '[' .. path .. '/', '(' .. path .. '0'
end

-- The shards that may hold leaves at or below `path`, in byte order.
local function covering(path)
  local segs = split(path)
  if #segs >= root_depth(segs) then return { join(segs, root_depth(segs)) } end
  if path == '' then return redis.call('ZRANGE', registry(), 0, -1) end
  local found = {}
  if redis.call('ZSCORE', registry(), path) then found[1] = path end
  local lo, hi = under(path)
  for _, s in ipairs(redis.call('ZRANGEBYLEX', registry(), lo, hi)) do found[#found + 1] = s end
  return found
end

local function hmget(hash, fields)
  local values = {}
  for i = 1, #fields, chunk do
    local part = redis.call('HMGET', hash, unpack(fields, i, math.min(i + chunk - 1, #fields)))
    for _, v in ipairs(part) do values[#values + 1] = v end
  end
  return values
end

-- Leaf paths of one shard at or below `path`.
local function shard_paths(shard, path)
  local paths = {}
  if path == '' or path == shard or string.sub(shard, 1, #path + 1) == path .. '/' then
    return redis.call('ZRANGE', key(shard, 'p'), 0, -1)
  end
  if redis.call('ZSCORE', key(shard, 'p'), path) then paths[1] = path end
  local lo, hi = under(path)
  for _, p in ipairs(redis.call('ZRANGEBYLEX', key(shard, 'p'), lo, hi)) do paths[#paths + 1] = p end
  return paths
end

-- Appends path, value pairs of every leaf at or below `path` to `out`.
local function collect(path, out)
  for _, shard in ipairs(covering(path)) do
    local paths = shard_paths(shard, path)
    local values = hmget(key(shard, 'v'), paths)
    for i, p in ipairs(paths) do
      out[#out + 1] = p
      out[#out + 1] = values[i]
    end
  end
  return out
end

local function digest(pairs_list, first)
  local parts = {}
  for i = first, #pairs_list do parts[#parts + 1] = #pairs_list[i] .. ':' .. pairs_list[i] end
  return redis.sha1hex(table.concat(parts))
end

-- Pending changes of one call: shard -> { order = {path...}, value = {path -> value or ''} }.
local function note(changes, path, value, old)
  local shard = leaf_shard(path)
  local c = changes[shard]
  if not c then
    c = { order = {}, value = {}, old = {} }
    changes[shard] = c
    changes[#changes + 1] = shard
  end
  if c.value[path] == nil then
    c.order[#c.order + 1] = path
    c.old[path] = old
  end
  c.value[path] = value
end

-- Notes the replacement of the subtree at `path` by the path, value pairs (full paths) in
-- leaves[first..last].
local function replace(changes, path, leaves, first, last)
  local old = collect(path, {})
  local new = {}
  for i = first, last, 2 do new[leaves[i]] = leaves[i + 1] end
  for i = 1, #old, 2 do
    if new[old[i]] == nil then note(changes, old[i], '', old[i + 1]) end
  end
  local old_value = {}
  for i = 1, #old, 2 do old_value[old[i]] = old[i + 1] end
  for i = first, last, 2 do
    if old_value[leaves[i]] ~= leaves[i + 1] then note(changes, leaves[i], leaves[i + 1], old_value[leaves[i]] or '') end
  end
  -- A write below a leaf replaces that leaf.
  if last >= first then
    local segs = split(path)
    for n = #segs - 1, 0, -1 do
      local ancestor = join(segs, n)
      local value = redis.call('HGET', key(leaf_shard(ancestor), 'v'), ancestor)
      if value then note(changes, ancestor, '', value) end
    end
  end
end

-- The change log keeps the last log_length commits within log_bytes bytes (the newest one
-- always); <P>{<shard>}:b counts its bytes. A listener further behind reads the subtree anew.
local function trim_log(shard, bytes)
  local l, b = key(shard, 'l'), key(shard, 'b')
  local total = redis.call('INCRBY', b, bytes)
  local length = redis.call('XLEN', l)
  while length > 1 and (length > log_length or total > log_bytes) do
    local oldest = redis.call('XRANGE', l, '-', '+', 'COUNT', 1)[1]
    total = redis.call('DECRBY', b, #oldest[2][2])
    redis.call('XTRIM', l, 'MINID', (tonumber(string.match(oldest[1], '^(%d+)')) + 1) .. '-0')
    length = length - 1
  end
  if total < 0 then redis.call('SET', b, 0) end
end

-- Waiting lists and rooms clean themselves: an entry whose "n" is unwritten for
-- entry_seconds is removed by its list's next write (in that write's commit), and a list or
-- a room unwritten for shard_seconds expires whole.
local function shard_kind(shard)
  local segs = split(shard)
  if segs[1] ~= 'v2' then return nil end
  if segs[2] == 'waiting_for_game' and #segs == 3 then return 'list' end
  if segs[2] == 'GR' and #segs == 4 then return 'room' end
  return nil
end

-- The packed index of a shard that never expires, kept by every commit, so that a large read
-- is a few calls of few elements each: <P>{<shard>}:g holds one member per node with leaves,
-- "<node path>\0<entries>", the entries "<len>:<key><len>:<value>" of the node's small leaves
-- (at most group_leaves of them, values of at most packed_value_bytes, within group_bytes in
-- all); <P>{<shard>}:x lists the shard's other leaves (large ones, those past a full group);
-- <P>{<shard>}:gn is the commit the index is of. An index of another commit (data written
-- before the index existed) is rebuilt by the shard's next write or the server's start, and
-- reads go by the leaves until then.
local group_leaves, group_bytes, packed_value_bytes = 64, 4096, 1024

local function indexed(shard) return shard_kind(shard) == nil end

local function index_current(shard)
  return (redis.call('GET', key(shard, 'gn')) or '0') == (redis.call('GET', key(shard, 'n')) or '0')
end

local function packed_entry(name, value) return #name .. ':' .. name .. #value .. ':' .. value end

-- The node a leaf hangs from ("" for a leaf at the root) and its key there.
local function node_and_key(path)
  local slash = string.find(path, '/[^/]*$')
  if not slash then return '', path end
  return string.sub(path, 1, slash - 1), string.sub(path, slash + 1)
end

local function node_path(node, name)
  return node == '' and name or node .. '/' .. name
end

-- A node's group: its member's keys in order, their values, and the entries' bytes.
local function read_group(g, node)
  local member = redis.call('ZRANGEBYLEX', g, '[' .. node .. '\0', '(' .. node .. '\1', 'LIMIT', 0, 1)[1]
  local group = { member = member, names = {}, values = {}, count = 0, bytes = 0 }
  if not member then return group end
  group.bytes = #member - #node - 1
  local i = #node + 2
  while i <= #member do
    local colon = string.find(member, ':', i, true)
    local n = tonumber(string.sub(member, i, colon - 1))
    local name = string.sub(member, colon + 1, colon + n)
    i = colon + n + 1
    colon = string.find(member, ':', i, true)
    n = tonumber(string.sub(member, i, colon - 1))
    group.names[#group.names + 1] = name
    group.values[name] = string.sub(member, colon + 1, colon + n)
    group.count = group.count + 1
    i = colon + n + 1
  end
  return group
end

-- Whether a leaf of that key and value joins the group (else it is listed in :x).
local function joins(group, name, value)
  return #value <= packed_value_bytes and group.count < group_leaves and
    group.bytes + #packed_entry(name, value) <= group_bytes
end

local function join_group(group, name, value)
  group.names[#group.names + 1] = name
  group.values[name] = value
  group.count = group.count + 1
  group.bytes = group.bytes + #packed_entry(name, value)
end

local function write_group(g, node, group)
  if group.member then redis.call('ZREM', g, group.member) end
  local entries = {}
  for _, name in ipairs(group.names) do
    local value = group.values[name]
    if value then
      entries[#entries + 1] = packed_entry(name, value)
      group.values[name] = nil -- a key left and joined again is written once
    end
  end
  if #entries > 0 then redis.call('ZADD', g, 0, node .. '\0' .. table.concat(entries)) end
end

-- Brings a node's group and the listed leaves to one commit's changes of the node's leaves:
-- {key, new value or '', old value or ''} each.
local function index_node(shard, node, changes)
  local g, x = key(shard, 'g'), key(shard, 'x')
  local group = read_group(g, node)
  for _, change in ipairs(changes) do
    local name, value, old = change[1], change[2], change[3]
    local path = node_path(node, name)
    if group.values[name] then
      group.bytes = group.bytes - #packed_entry(name, group.values[name])
      group.values[name] = nil
      group.count = group.count - 1
      if value ~= '' then
        if joins(group, name, value) then join_group(group, name, value) else redis.call('ZADD', x, 0, path) end
      end
    elseif old ~= '' then
      -- A listed leaf stays listed while it lives.
      if value == '' then redis.call('ZREM', x, path) end
    elseif value ~= '' then
      if joins(group, name, value) then join_group(group, name, value) else redis.call('ZADD', x, 0, path) end
    end
  end
  write_group(g, node, group)
end

local function index_changes(shard, c)
  local nodes, by_node = {}, {}
  for _, path in ipairs(c.order) do
    local node, name = node_and_key(path)
    local list = by_node[node]
    if not list then
      list = {}
      by_node[node] = list
      nodes[#nodes + 1] = node
    end
    list[#list + 1] = { name, c.value[path], c.old[path] or '' }
  end
  for _, node in ipairs(nodes) do index_node(shard, node, by_node[node]) end
end

-- Builds a shard's index anew from its leaves.
local function index_shard(shard)
  local g, x = key(shard, 'g'), key(shard, 'x')
  redis.call('DEL', g, x)
  local paths = redis.call('ZRANGE', key(shard, 'p'), 0, -1)
  local nodes, groups, listed = {}, {}, {}
  -- A few values at a time: the large ones (a map's file) are let go once measured.
  local few = 64
  for first = 1, #paths, few do
    local last = math.min(first + few - 1, #paths)
    local values = redis.call('HMGET', key(shard, 'v'), unpack(paths, first, last))
    for i = first, last do
      local path, value = paths[i], values[i - first + 1]
      local node, name = node_and_key(path)
      local group = groups[node]
      if not group then
        group = { names = {}, values = {}, count = 0, bytes = 0 }
        groups[node] = group
        nodes[#nodes + 1] = node
      end
      if value and joins(group, name, value) then join_group(group, name, value) elseif value then listed[#listed + 1] = path end
    end
  end
  for _, node in ipairs(nodes) do write_group(g, node, groups[node]) end
  for i = 1, #listed, chunk do
    local part = {}
    for k = i, math.min(i + chunk - 1, #listed) do
      part[#part + 1] = 0
      part[#part + 1] = listed[k]
    end
    redis.call('ZADD', x, unpack(part))
  end
  redis.call('SET', key(shard, 'gn'), redis.call('GET', key(shard, 'n')) or '0')
end

local function apply_shard(shard, c)
  local p, v = key(shard, 'p'), key(shard, 'v')
  local current = indexed(shard) and index_current(shard)
  local gone, set_paths, set_pairs, log = {}, {}, {}, {}
  for _, path in ipairs(c.order) do
    local value = c.value[path]
    if value == '' then
      gone[#gone + 1] = path
    else
      set_paths[#set_paths + 1] = 0
      set_paths[#set_paths + 1] = path
      set_pairs[#set_pairs + 1] = path
      set_pairs[#set_pairs + 1] = value
    end
    log[#log + 1] = #path .. ':' .. path .. #value .. ':' .. value
  end
  for i = 1, #gone, chunk do
    local part = { unpack(gone, i, math.min(i + chunk - 1, #gone)) }
    redis.call('ZREM', p, unpack(part))
    redis.call('HDEL', v, unpack(part))
  end
  for i = 1, #set_paths, 2 * chunk do
    redis.call('ZADD', p, unpack(set_paths, i, math.min(i + 2 * chunk - 1, #set_paths)))
    redis.call('HSET', v, unpack(set_pairs, i, math.min(i + 2 * chunk - 1, #set_pairs)))
  end
  -- A shard stays listed when emptied: a listener above it keeps its log position.
  redis.call('ZADD', registry(), 'NX', 0, shard)
  if current then index_changes(shard, c) end
  local commit = redis.call('INCR', key(shard, 'n'))
  if current then
    redis.call('SET', key(shard, 'gn'), commit)
  elseif indexed(shard) then
    index_shard(shard)
  end
  local entry = table.concat(log)
  redis.call('XADD', key(shard, 'l'), commit .. '-0', 'c', entry)
  trim_log(shard, #entry)
  redis.call('PUBLISH', 'vxc:' .. shard, shard)
end


local function server_time()
  local t = redis.call('TIME')
  return tonumber(t[1]) + tonumber(t[2]) / 1000000
end

local function sweep_list(changes, shard, now)
  local times = key(shard, 't')
  local c = changes[shard]
  for _, path in ipairs(c.order) do
    local uid, leaf = string.match(string.sub(path, #shard + 2), '^([^/]+)/([^/]+)$')
    if leaf == 'n' and c.value[path] ~= '' then redis.call('HSET', times, uid, now) end
  end
  local written = redis.call('HGETALL', times)
  for i = 1, #written, 2 do
    if now - tonumber(written[i + 1]) > entry_seconds then
      redis.call('HDEL', times, written[i])
      local old = collect(shard .. '/' .. written[i], {})
      for k = 1, #old, 2 do note(changes, old[k], '', old[k + 1]) end
    end
  end
end

local function apply(changes)
  local now = nil
  for _, shard in ipairs(changes) do
    if shard_kind(shard) == 'list' then
      now = now or server_time()
      sweep_list(changes, shard, now)
    end
  end
  for _, shard in ipairs(changes) do
    apply_shard(shard, changes[shard])
    local kind = shard_kind(shard)
    if kind == 'room' and redis.call('EXISTS', key(shard, 'p')) == 0 then
      -- The room is gone (only uid1 removes it): its seats are free again.
      redis.call('DEL', key(shard, 'm'))
    end
    if kind then
      for _, part in ipairs({ 'p', 'v', 'n', 'l', 'b', 't', 'm' }) do redis.call('EXPIRE', key(shard, part), shard_seconds) end
    end
  end
end

-- Whether this client's operation was applied before (a re-sent call after a lost reply).
-- A client numbers its mutations upwards and sends them in order.
local function applied_before(client, op, path)
  local last = redis.call('GET', key(leaf_shard(path), 'o:' .. client))
  return last and tonumber(op) <= tonumber(last)
end

local function remember(client, op, path)
  redis.call('SET', key(leaf_shard(path), 'o:' .. client), op, 'EX', op_memory_seconds)
end

-- Anonymous sign-in: a counter through a keyed hash gives the uid, a keyed hash of the uid
-- under a second secret its token. Nothing is stored: a call's token is recomputed.
local function token_of(uid)
  return redis.sha1hex(token_secret .. ':' .. uid)
end

local function sign_in(keys, args)
  local n = redis.call('INCR', prefix .. 'users')
  local hex = redis.sha1hex(uid_secret .. ':' .. n) .. redis.sha1hex(uid_secret .. '/' .. n)
  local uid = {}
  for i = 1, 28 do
    local byte = tonumber(string.sub(hex, 2 * i - 1, 2 * i), 16) % 62 + 1
    uid[i] = string.sub(uid_alphabet, byte, byte)
  end
  uid = table.concat(uid)
  return { uid, token_of(uid) }
end

-- A call's uid and token: none (only on the open tree), or a token this server made for that uid.
local function signed_ok(uid, token)
  if uid == '' then return open_tree end
  return token == token_of(uid)
end


-- Access rules (when the tree is not open): every leaf a call changes must be allowed for the
-- caller's uid, else the whole call is refused. Reads are open. Values are typed texts, and
-- int64 stay decimal text (Lua's numbers are doubles): compared as text.
local function int_of(typed)
  if typed == nil or not string.match(typed, '^i%-?%d+$') then return nil end
  return string.sub(typed, 2)
end

-- Compares two decimal texts of non-negative integers.
local function below(a, b)
  if #a ~= #b then return #a < #b end
  return a < b
end

local function string_of(typed)
  if typed == nil or string.sub(typed, 1, 1) ~= 's' then return nil end
  return string.sub(typed, 2)
end

local two_40 = '1099511627776'

-- A heartbeat word: 0x0105 in bits 16-31 and nothing in bits 40-63.
local function heartbeat(typed)
  local n = int_of(typed)
  if n == nil or string.sub(n, 1, 1) == '-' or not below(n, two_40) then return false end
  return math.floor(tonumber(n) / 65536) % 65536 == 0x0105
end

local function is_uid(text)
  return #text == 28 and not string.find(text, '[^A-Za-z0-9]')
end

-- A group text: at most 8 ids with single spaces between (and around) them.
local function group_ids(typed)
  local text = string_of(typed)
  if text == nil or string.find(text, '  ') then return nil end
  local ids = {}
  for id in string.gmatch(text, '[^ ]+') do
    if not is_uid(id) then return nil end
    ids[#ids + 1] = id
  end
  if #ids > 8 then return nil end
  return ids
end

-- Every byte of `text` within 1..127 (a pattern: a byte loop would hold the server on a story).
local function ascii_without_nul(text)
  return not string.find(text, '[^\1-\127]')
end

local function is_operator(uid)
  return redis.call('SISMEMBER', prefix .. 'operators', uid) == 1
end

-- A call's rules keep what they need to judge later calls (the seats taken, a player's starts,
-- votes and uploads, the texts' authors): `call.after` collects those writes, made only once
-- every leaf of the call is allowed.
local function later(call, ...)
  call.after[#call.after + 1] = { ... }
end

local function now_of(call)
  call.now = call.now or server_time()
  return call.now
end

-- The seat a caller holds in a room, joining it at its first write when uid1's and the
-- caller's waiting entries hold one group with the caller k-th in ascending order.
local function holds_seat(call, room, uid1, k, uid)
  if k == 1 then return uid == uid1 end
  local members = key(room, 'm')
  local member = redis.call('HGET', members, tostring(k))
  if member then return member == uid end
  for n = 2, 8 do
    local list = 'v2/waiting_for_game/' .. n
    local mine = redis.call('HGET', key(list, 'v'), list .. '/' .. uid .. '/f')
    local first = redis.call('HGET', key(list, 'v'), list .. '/' .. uid1 .. '/f')
    if mine and mine == first then
      local ids = group_ids(mine)
      if ids then
        table.sort(ids)
        if ids[1] == uid1 and ids[k] == uid then
          later(call, 'HSET', members, tostring(k), uid)
          return true
        end
      end
    end
  end
  return false
end

-- A room lies at v2/GR/<the first two characters of uid1>/<uid1>: one room a player.
local function room_rule(call, segs, uid, old, new)
  local room = join(segs, 4)
  local uid1 = segs[4]
  local kind, seat = string.match(segs[5] or '', '^([ovg])(%d)$')
  if #segs ~= 5 or kind == nil or seat == '0' or segs[3] ~= string.sub(uid1, 1, 2) then return false end
  if new == '' and uid == uid1 then return true end
  if not holds_seat(call, room, uid1, tonumber(seat), uid) then return false end
  if new == '' then return true end
  if kind == 'o' then return heartbeat(new) end
  local text = string_of(new)
  if text == nil then return false end
  if kind == 'v' then return #text >= 1 and #text <= 7 and ascii_without_nul(text) end
  return #text >= 2 and #text <= 512 * 1024 and string.byte(text, #text) == 0 and
    ascii_without_nul(string.sub(text, 1, #text - 1))
end

local function waiting_rule(segs, uid, new)
  if #segs ~= 5 or segs[4] ~= uid then return false end
  if new == '' then return true end
  if segs[5] == 'n' then return heartbeat(new) end
  if segs[5] == 'f' then return group_ids(new) ~= nil end
  return false
end

-- An int64 text as a Lua number while it is exact (at most 15 digits), else nil.
local function exact(typed)
  local n = int_of(typed)
  if n == nil or #n > 16 or (#n == 16 and string.sub(n, 1, 1) ~= '-') then return nil end
  return tonumber(n)
end

-- A player's records in the library's shard, kept two days after its last write:
-- "<map>/start" the time of its last start of the map (or of its last booking of play time
-- there), "day", "uploads" and "bytes" of the day's uploads.
local day_seconds = 86400
local uploads_per_day = @UPLOADS_PER_DAY@
local upload_bytes_per_day = @UPLOAD_BYTES_PER_DAY@
local play_time_slack = @PLAY_TIME_SLACK@

local function player_key(uid) return key('maps1', 'u:' .. uid) end

local function keep_player_record(call, uid, field, value)
  later(call, 'HSET', player_key(uid), field, value)
  later(call, 'EXPIRE', player_key(uid), 2 * day_seconds)
end

-- A new map entry or file of `bytes` bytes within the player's uploads of the day.
local function upload_within_limits(call, uid, entries, bytes)
  local day = tostring(math.floor(now_of(call) / day_seconds))
  if call.uploads == nil then
    local kept = redis.call('HMGET', player_key(uid), 'day', 'uploads', 'bytes')
    if kept[1] == day then
      call.uploads, call.bytes = tonumber(kept[2]) or 0, tonumber(kept[3]) or 0
    else
      call.uploads, call.bytes = 0, 0
    end
  end
  call.uploads = call.uploads + entries
  call.bytes = call.bytes + bytes
  if call.uploads > uploads_per_day or call.bytes > upload_bytes_per_day then return false end
  keep_player_record(call, uid, 'day', day)
  keep_player_record(call, uid, 'uploads', call.uploads)
  keep_player_record(call, uid, 'bytes', call.bytes)
  return true
end

-- The packed rating word split exactly: the sign, the sum's magnitude (bits 32-62) and the
-- three vote counters (keep bits 0-10, ban 11-21, hide 22-31).
local function rating_parts(typed)
  local n = int_of(typed)
  if n == nil then return nil end
  local negative = string.sub(n, 1, 1) == '-'
  local high, low = 0, 0
  for i = negative and 2 or 1, #n do
    -- Long division by 2^32: the remainder stays below 2^36, the quotient below 2^31.
    low = low * 10 + string.byte(n, i) - 48
    high = high * 10 + math.floor(low / 4294967296)
    low = low % 4294967296
  end
  return { negative = negative, sum = high, keep = low % 2048, ban = math.floor(low / 2048) % 2048,
           hide = math.floor(low / 4194304) }
end

-- One vote: one counter up by 1 and the sum moved toward the vote by at most the weight cap;
-- a saturated sum and the maintainers' marks (|w| >= 2^62) keep their value and sign.
local sum_cap = 1073741823

local function vote_step(old, new)
  local a, b = rating_parts(old == '' and 'i0' or old), rating_parts(new)
  if a == nil or b == nil then return false end
  local dk, db, dh = b.keep - a.keep, b.ban - a.ban, b.hide - a.hide
  if dk + db + dh ~= 1 or dk < 0 or db < 0 or dh < 0 then return false end
  if a.sum >= sum_cap then return b.sum == a.sum and b.negative == a.negative end
  if b.sum > sum_cap then return false end
  local move = (b.negative and -b.sum or b.sum) - (a.negative and -a.sum or a.sum)
  if dk == 1 then return move >= 0 end
  if db == 1 then return move <= 0 end
  return move == 0
end

local counters = { ['01_sstq'] = true, ['02_ssft'] = true, ['03_s_wq'] = true, ['04_s_lq'] = true }

-- Play counters only grow: 01 to 04 by 1, the play time (10-second units) by at most the units
-- since the player's last start of the map (and play_time_slack more); a new counter starts at 0 (an upload) or at its
-- first step.
local function counter_step(call, uid, map, leaf, old, new)
  local after = exact(new)
  local before = old == '' and 0 or exact(old)
  if after == nil or before == nil or after < before then return false end
  if old == '' and after == 0 then return true end
  if counters[leaf] then
    if after ~= before + 1 then return false end
    if leaf == '01_sstq' then keep_player_record(call, uid, map .. '/start', now_of(call)) end
    return true
  end
  local start = tonumber(redis.call('HGET', player_key(uid), map .. '/start'))
  local units = start and math.floor((now_of(call) - start) / 10) or 0
  if after - before > units + play_time_slack then return false end
  keep_player_record(call, uid, map .. '/start', now_of(call))
  return true
end

local function library_rule(call, segs, uid, old, new)
  if segs[2] == 'serv_stor' then
    local text = string_of(new)
    return #segs == 3 and old == '' and text ~= nil and #text <= 1024 * 1024 and
      upload_within_limits(call, uid, 0, #text)
  end
  if segs[2] ~= 'data' or #segs ~= 4 then return false end
  local map, leaf = segs[3], segs[4]
  if leaf == '00_info' then
    local text = string_of(new)
    local campaign = #map == 7 and string.sub(map, 1, 1) == 'A'
    return old == '' and not campaign and text ~= nil and #text >= 21 and #text <= 255 and
      upload_within_limits(call, uid, 1, #text)
  end
  if counters[leaf] or leaf == '05_s_tp' then return counter_step(call, uid, map, leaf, old, new) end
  if leaf == '06_rate' then
    local votes, voter = key('maps1', 'r'), uid .. '/' .. map
    if not vote_step(old, new) or redis.call('HEXISTS', votes, voter) == 1 then return false end
    later(call, 'HSET', votes, voter, 1)
    return true
  end
  return false
end

-- Texts: "s" is written once, by its author; a text's leaves are removed by its author or an
-- operator; "o" moves by one vote unit (1 or 2^40) a call and never across 2^41.
local function text_rule(call, segs, uid, old, new)
  local leaf = segs[#segs]
  if #segs == 5 and (leaf == 'TL' or leaf == 'AD') then
    if new == '' then return is_operator(uid) end
    return int_of(new) ~= nil
  end
  if #segs ~= 6 then return false end
  local authors, text_path = key(join(segs, 2), 'a'), join(segs, 5)
  if new == '' then
    if redis.call('HGET', authors, text_path) ~= uid and not is_operator(uid) then return false end
    if leaf == 's' then later(call, 'HDEL', authors, text_path) end
    return true
  end
  if leaf == 's' then
    local text = string_of(new)
    if old ~= '' or text == nil or #text > 4096 then return false end
    later(call, 'HSET', authors, text_path, uid)
    return true
  end
  if leaf == 'o' then
    local after, before = exact(new), old == '' and 0 or exact(old)
    if after == nil or before == nil then return false end
    local step = math.abs(after - before)
    local approved = function(v) return v >= 2199023255552 end
    return (step == 1 or step == 1099511627776) and approved(after) == approved(before)
  end
  if leaf == 'e' then return old == '' and int_of(new) ~= nil end
  return leaf == 'w' and int_of(new) ~= nil
end

local function allowed(call, path, old, new)
  local uid = call.uid
  local segs = split(path)
  local first = segs[1]
  if first == 'v2' and segs[2] == 'waiting_for_game' then return waiting_rule(segs, uid, new) end
  if first == 'v2' and segs[2] == 'GR' and #segs >= 4 then return room_rule(call, segs, uid, old, new) end
  if first == 'settings' or first == 'maps0' then return is_operator(uid) end
  if first == 'maps1' then return library_rule(call, segs, uid, old, new) end
  if first == 'txt_v_01' then return text_rule(call, segs, uid, old, new) end
  return false
end

-- A test server's fixture writer (listed by the admin) stands for other players and the
-- operator setting up what a test needs, even what the rules refuse.
local function is_fixture_writer(uid)
  return fixture_writers and redis.call('SISMEMBER', prefix .. 'fixture_writers', uid) == 1
end

-- A player's call names at most this many leaves (the game's largest is the operator's profile).
local max_call_leaves = 256

local function all_allowed(changes, uid, leaf_arguments)
  if open_tree or is_fixture_writer(uid) then return true end
  if leaf_arguments > max_call_leaves then return false end
  local call = { uid = uid, after = {} }
  for _, shard in ipairs(changes) do
    local c = changes[shard]
    for _, path in ipairs(c.order) do
      if not allowed(call, path, c.old[path] or '', c.value[path]) then return false end
    end
  end
  for _, command in ipairs(call.after) do redis.call(unpack(command)) end
  return true
end

-- client, op, uid, token, then per target: path, leaf count, path/value pairs.
local function write(keys, args)
  local targets = write_targets(args)
  if targets == nil then return 'refused' end
  local client, op = args[1], args[2]
  if not signed_ok(args[3], args[4]) then return 'badtoken' end
  if applied_before(client, op, args[5]) then return 'dup' end
  local changes = {}
  for _, target in ipairs(targets) do
    local first, count = target[1], target[2]
    replace(changes, args[first], args, first + 2, first + 1 + 2 * count)
  end
  if not all_allowed(changes, args[3], (#args - 4 - 2 * #targets) / 2) then return 'refused' end
  remember(client, op, args[5])
  apply(changes)
  return 'ok'
end

-- path [, "digest"] -> the digest (or ""), then path/value pairs.
local function read(keys, args)
  if args[1] == nil or not is_path(args[1], true) then return redis.error_reply('malformed path') end
  local out = collect(args[1], { '' })
  if args[2] == 'digest' then out[1] = digest(out, 2) end
  return out
end

-- path, after, count -> the commit of the path's shard, the last path given (or "" when the
-- subtree ends here), then path/value pairs of at most `count` leaves at or below `path` and
-- after `after` in byte order ("" from the start). A large subtree is read so, a slice a call,
-- while other clients' calls go on between the slices; the reader brings the slices to one
-- commit through the change log. Only inside one shard.
local function read_slice(keys, args)
  local path, after, count = args[1], args[2], args[3]
  if path == nil or not is_path(path, false) or after == nil or (after ~= '' and not below_or_at(after, path)) or
    not is_decimal(count, 6) or tonumber(count) < 1 then
    return redis.error_reply('malformed slice')
  end
  local segs = split(path)
  if #segs < root_depth(segs) then return redis.error_reply('above the shard roots') end
  local shard = join(segs, root_depth(segs))
  local out = { redis.call('GET', key(shard, 'n')) or '0', '' }
  local paths = {}
  if after == '' and redis.call('ZSCORE', key(shard, 'p'), path) then paths[1] = path end
  local lo = (after == '' or after == path) and '[' .. path .. '/' or '(' .. after
  for _, p in ipairs(redis.call('ZRANGEBYLEX', key(shard, 'p'), lo, '(' .. path .. '0', 'LIMIT', 0, tonumber(count) - #paths)) do
    paths[#paths + 1] = p
  end
  local values = hmget(key(shard, 'v'), paths)
  for i, p in ipairs(paths) do
    out[#out + 1] = p
    out[#out + 1] = values[i]
  end
  if #paths == tonumber(count) then out[2] = paths[#paths] end
  return out
end

-- path, cursor, count -> the commit of the path's shard, the cursor to go on from ("" when the
-- subtree ends here), the packed groups ("<node>\0<entries>") of at most `count` nodes at or
-- below `path`, and then path/value pairs of at most `count` other leaves. The cursor ("" at
-- first) names the part the next slice reads: "g<node>" the groups after that node,
-- "x<path>" the listed leaves after that path, "p<path>" every leaf after that path, which a
-- shard without a current index is read by. Like vx_read_slice, only inside one shard.
local function read_packed(keys, args)
  local path, cursor, count = args[1], args[2], args[3]
  if path == nil or not is_path(path, false) or cursor == nil or not is_decimal(count, 6) or tonumber(count) < 1 then
    return redis.error_reply('malformed slice')
  end
  count = tonumber(count)
  local part, after = string.sub(cursor, 1, 1), string.sub(cursor, 2)
  if not (cursor == '' or ((part == 'g' or part == 'x' or part == 'p') and (after == '' or below_or_at(after, path)))) then
    return redis.error_reply('malformed slice')
  end
  local segs = split(path)
  if #segs < root_depth(segs) then return redis.error_reply('above the shard roots') end
  local shard = join(segs, root_depth(segs))
  local commit = redis.call('GET', key(shard, 'n')) or '0'
  local current = indexed(shard) and index_current(shard)
  if cursor == '' then
    local leaf = redis.call('HGET', key(shard, 'v'), path)
    if leaf then return { commit, '', {}, { path, leaf } } end
    part = current and 'g' or 'p'
  elseif part ~= 'p' and not current then
    return redis.error_reply('the index changed')
  end
  if part == 'p' then
    local slice = read_slice(keys, { path, after, tostring(count) })
    local pairs_list = {}
    for i = 3, #slice do pairs_list[#pairs_list + 1] = slice[i] end
    return { slice[1], slice[2] ~= '' and 'p' .. slice[2] or '', {}, pairs_list }
  end
  local groups = {}
  local g = key(shard, 'g')
  if part == 'g' then
    if after == '' then
      groups = redis.call('ZRANGEBYLEX', g, '[' .. path .. '\0', '(' .. path .. '\1', 'LIMIT', 0, 1)
    end
    local lo = (after == '' or after == path) and '[' .. path .. '/' or '[' .. after .. '\1'
    if #groups < count then
      for _, member in ipairs(redis.call('ZRANGEBYLEX', g, lo, '(' .. path .. '0', 'LIMIT', 0, count - #groups)) do
        groups[#groups + 1] = member
      end
    end
    if #groups == count then
      local last = groups[#groups]
      return { commit, 'g' .. string.sub(last, 1, string.find(last, '\0', 1, true) - 1), groups, {} }
    end
    after = ''
  end
  local lo = after == '' and '[' .. path .. '/' or '(' .. after
  local listed = redis.call('ZRANGEBYLEX', key(shard, 'x'), lo, '(' .. path .. '0', 'LIMIT', 0, count)
  local values = hmget(key(shard, 'v'), listed)
  local pairs_list = {}
  for i, p in ipairs(listed) do
    pairs_list[#pairs_list + 1] = p
    pairs_list[#pairs_list + 1] = values[i]
  end
  return { commit, #listed == count and 'x' .. listed[#listed] or '', groups, pairs_list }
end

-- prefix -> how many shards' indexes were built anew: those of another commit (data written
-- before the index existed). The server's start calls it; only a caller that knows the key
-- prefix may.
local function reindex(keys, args)
  if args[1] ~= prefix then return redis.error_reply('refused') end
  local built = 0
  for _, shard in ipairs(redis.call('ZRANGE', registry(), 0, -1)) do
    if indexed(shard) and not index_current(shard) then
      index_shard(shard)
      built = built + 1
    end
  end
  return built
end

-- client, op, uid, token, path, digest, then path/value pairs: applies only while the digest
-- holds, else answers "stale", the new digest and the current leaves.
local function commit(keys, args)
  local client, op, path, expected = args[1], args[2], args[5], args[6]
  if not caller_ok(args) or #args < 6 or #args % 2 ~= 0 or not is_path(path, true) or #expected > 40 or
    not leaves_ok(args, path, 7, #args) then
    return { 'refused' }
  end
  if not signed_ok(args[3], args[4]) then return { 'badtoken' } end
  if applied_before(client, op, path) then return { 'dup' } end
  local current = collect(path, { 'stale', '' })
  current[2] = digest(current, 3)
  if current[2] ~= expected then return current end
  local changes = {}
  replace(changes, path, args, 7, #args)
  if not all_allowed(changes, args[3], (#args - 6) / 2) then return { 'refused' } end
  remember(client, op, path)
  apply(changes)
  return { 'ok' }
end

-- path -> shard count, shard/commit pairs, then path/value pairs: a listener's start.
local function watch(keys, args)
  if args[1] == nil or not is_path(args[1], true) then return redis.error_reply('malformed path') end
  local out = { 0 }
  local shards = covering(args[1])
  out[1] = #shards
  for _, shard in ipairs(shards) do
    out[#out + 1] = shard
    out[#out + 1] = redis.call('GET', key(shard, 'n')) or '0'
  end
  return collect(args[1], out)
end

-- shard/commit pairs -> per shard {shard, "reset"} or {shard, commit, changes, commit, changes...}
-- with the commits after the one given.
local function pull(keys, args)
  local out = {}
  if #args % 2 ~= 0 then return out end
  for i = 1, #args, 2 do
    if not is_decimal(args[i + 1], 18) then return {} end
    local shard, since = args[i], tonumber(args[i + 1])
    local last = tonumber(redis.call('GET', key(shard, 'n')) or '0')
    local entry = { shard }
    if last < since then
      entry[2] = 'reset'
    elseif last > since then
      local log = redis.call('XRANGE', key(shard, 'l'), '(' .. since .. '-0', '+')
      if #log == 0 or log[1][1] ~= (since + 1) .. '-0' then
        entry[2] = 'reset'
      else
        for _, e in ipairs(log) do
          entry[#entry + 1] = string.match(e[1], '^(%d+)')
          entry[#entry + 1] = e[2][2]
        end
      end
    end
    out[#out + 1] = entry
  end
  return out
end

redis.register_function('vx_sign_in', sign_in)
redis.register_function('vx_write', write)
redis.register_function('vx_commit', commit)
redis.register_function{ function_name = 'vx_read', callback = read, flags = { 'no-writes' } }
redis.register_function{ function_name = 'vx_read_slice', callback = read_slice, flags = { 'no-writes' } }
redis.register_function{ function_name = 'vx_read_packed', callback = read_packed, flags = { 'no-writes' } }
redis.register_function('vx_reindex', reindex)
redis.register_function{ function_name = 'vx_watch', callback = watch, flags = { 'no-writes' } }
redis.register_function{ function_name = 'vx_pull', callback = pull, flags = { 'no-writes' } }
)lua";
}

} // namespace vx::db::redis
