// The tree's Redis function library (Lua), loaded into the server at start with the key prefix
// and the sign-in secrets in place of @KEY_PREFIX@, @UID_SECRET@ and @TOKEN_SECRET@, and the
// expiry times in place of @ENTRY_SECONDS@ and @SHARD_SECONDS@; @OPEN_TREE@ is false, or true
// for a server without access rules (tests of the client); @FIXTURE_WRITERS@ is false, or true
// for a test server whose listed fixture writers set up any tree past the rules.
#include "platform/backend/redis/redis_server.h"

namespace vx::db::redis {

const char* function_library()
{
    return R"lua(#!lua name=velonix
-- The tree's functions. Every read and write of the tree is one call, so each is atomic.
--
-- A shard is a subtree read or listened to whole. Its keys share one hash tag:
--   <P>{<shard>}:p  sorted set of the shard's leaf paths (all scores 0, ordered by bytes)
--   <P>{<shard>}:v  hash of leaf path -> typed value ("t"/"f", "i<decimal>", "d<16 hex bits>", "s<bytes>")
--   <P>{<shard>}:n  commit counter
--   <P>{<shard>}:l  change log, a stream of the last commits, entry id "<commit>-0",
--                   one field "c": "<len>:<path><len>:<value>" per changed leaf ("" value: removed)
--   <P>{<shard>}:o:<client>  the last operation number of that client applied (kept 2 minutes)
--   <P>{<shard>}:t  of a waiting list: uid -> server time of its entry's last "n" write
--   <P>{<shard>}:m  of a room: seat -> the uid that joined it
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
local op_memory_seconds = 120
local chunk = 500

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

local function apply_shard(shard, c)
  local p, v = key(shard, 'p'), key(shard, 'v')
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
  local commit = redis.call('INCR', key(shard, 'n'))
  redis.call('XADD', key(shard, 'l'), 'MAXLEN', log_length, commit .. '-0', 'c', table.concat(log))
  redis.call('PUBLISH', 'vxc:' .. shard, shard)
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
      for _, part in ipairs({ 'p', 'v', 'n', 'l', 't', 'm' }) do redis.call('EXPIRE', key(shard, part), shard_seconds) end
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

local function nonneg(typed)
  local n = int_of(typed)
  return n ~= nil and string.sub(n, 1, 1) ~= '-'
end

local function string_of(typed)
  if typed == nil or string.sub(typed, 1, 1) ~= 's' then return nil end
  return string.sub(typed, 2)
end

local two_40 = '1099511627776'
local two_41 = '2199023255552'
local two_62 = '4611686018427387904'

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

local function bytes_within(text, low, high)
  for i = 1, #text do
    local b = string.byte(text, i)
    if b < low or b > high then return false end
  end
  return true
end

local function is_operator(uid)
  return redis.call('SISMEMBER', prefix .. 'operators', uid) == 1
end

-- The seat a caller holds in a room, joining it at its first write when uid1's and the
-- caller's waiting entries hold one group with the caller k-th in ascending order.
local function holds_seat(room, uid1, k, uid)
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
          redis.call('HSET', members, tostring(k), uid)
          return true
        end
      end
    end
  end
  return false
end

local function room_rule(segs, uid, old, new)
  local room = join(segs, 4)
  local uid1 = segs[4]
  local kind, seat = string.match(segs[5], '^([ovg])(%d)$')
  if #segs ~= 5 or kind == nil or seat == '0' then return false end
  if new == '' and uid == uid1 then return true end
  if not holds_seat(room, uid1, tonumber(seat), uid) then return false end
  if new == '' then return true end
  if kind == 'o' then return heartbeat(new) end
  local text = string_of(new)
  if text == nil then return false end
  if kind == 'v' then return #text <= 7 and bytes_within(text, 1, 127) end
  return #text >= 1 and #text <= 512 * 1024 and string.byte(text, #text) == 0 and
    bytes_within(string.sub(text, 1, #text - 1), 1, 127)
end

local function waiting_rule(segs, uid, new)
  if #segs ~= 5 or segs[4] ~= uid then return false end
  if new == '' then return true end
  if segs[5] == 'n' then return heartbeat(new) end
  if segs[5] == 'f' then return group_ids(new) ~= nil end
  return false
end

local function rating_mark(typed)
  local n = int_of(typed)
  if n == nil then return false end
  if string.sub(n, 1, 1) == '-' then n = string.sub(n, 2) end
  return not below(n, two_62)
end

local function library_rule(segs, old, new)
  if segs[2] == 'serv_stor' then
    local text = string_of(new)
    return #segs == 3 and old == '' and text ~= nil and #text <= 1024 * 1024
  end
  if segs[2] ~= 'data' or #segs ~= 4 then return false end
  local leaf = segs[4]
  if leaf == '00_info' then
    local text = string_of(new)
    local campaign = #segs[3] == 7 and string.sub(segs[3], 1, 1) == 'A'
    return old == '' and not campaign and text ~= nil and #text >= 21 and #text <= 255
  end
  if leaf == '01_sstq' or leaf == '02_ssft' or leaf == '03_s_wq' or leaf == '04_s_lq' or leaf == '05_s_tp' then
    return nonneg(new)
  end
  if leaf == '06_rate' then
    return int_of(new) ~= nil and rating_mark(new) == (old ~= '' and rating_mark(old))
  end
  return false
end

local function text_rule(segs, old, new)
  if new == '' then return true end
  local leaf = segs[#segs]
  if #segs == 5 and (leaf == 'TL' or leaf == 'AD') then return int_of(new) ~= nil end
  if #segs ~= 6 then return false end
  if leaf == 's' then
    local text = string_of(new)
    return text ~= nil and #text <= 4096
  end
  if leaf == 'o' then
    local n = int_of(new)
    if n == nil then return false end
    local before = int_of(old) or '0'
    local approved = function(v) return string.sub(v, 1, 1) ~= '-' and not below(v, two_41) end
    return approved(n) == approved(before)
  end
  return (leaf == 'e' or leaf == 'w') and int_of(new) ~= nil
end

local function allowed(uid, path, old, new)
  local segs = split(path)
  local first = segs[1]
  if first == 'v2' and segs[2] == 'waiting_for_game' then return waiting_rule(segs, uid, new) end
  if first == 'v2' and segs[2] == 'GR' and #segs >= 4 then return room_rule(segs, uid, old, new) end
  if first == 'settings' or first == 'maps0' then return is_operator(uid) end
  if first == 'maps1' then return library_rule(segs, old, new) end
  if first == 'txt_v_01' then return text_rule(segs, old, new) end
  return false
end

-- A test server's fixture writer (listed by the admin) stands for other players and the
-- operator setting up what a test needs, even what the rules refuse.
local function is_fixture_writer(uid)
  return fixture_writers and redis.call('SISMEMBER', prefix .. 'fixture_writers', uid) == 1
end

local function all_allowed(changes, uid)
  if open_tree or is_fixture_writer(uid) then return true end
  for _, shard in ipairs(changes) do
    local c = changes[shard]
    for _, path in ipairs(c.order) do
      if not allowed(uid, path, c.old[path] or '', c.value[path]) then return false end
    end
  end
  return true
end

-- client, op, uid, token, then per target: path, leaf count, path/value pairs.
local function write(keys, args)
  local client, op = args[1], args[2]
  if not signed_ok(args[3], args[4]) then return 'badtoken' end
  if applied_before(client, op, args[5]) then return 'dup' end
  local changes = {}
  local i = 5
  while i <= #args do
    local path, count = args[i], tonumber(args[i + 1])
    replace(changes, path, args, i + 2, i + 1 + 2 * count)
    i = i + 2 + 2 * count
  end
  if not all_allowed(changes, args[3]) then return 'refused' end
  remember(client, op, args[5])
  apply(changes)
  return 'ok'
end

-- path [, "digest"] -> the digest (or ""), then path/value pairs.
local function read(keys, args)
  local out = collect(args[1], { '' })
  if args[2] == 'digest' then out[1] = digest(out, 2) end
  return out
end

-- client, op, uid, token, path, digest, then path/value pairs: applies only while the digest
-- holds, else answers "stale", the new digest and the current leaves.
local function commit(keys, args)
  local client, op, path, expected = args[1], args[2], args[5], args[6]
  if not signed_ok(args[3], args[4]) then return { 'badtoken' } end
  if applied_before(client, op, path) then return { 'dup' } end
  local current = collect(path, { 'stale', '' })
  current[2] = digest(current, 3)
  if current[2] ~= expected then return current end
  local changes = {}
  replace(changes, path, args, 7, #args)
  if not all_allowed(changes, args[3]) then return { 'refused' } end
  remember(client, op, path)
  apply(changes)
  return { 'ok' }
end

-- path -> shard count, shard/commit pairs, then path/value pairs: a listener's start.
local function watch(keys, args)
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
  for i = 1, #args, 2 do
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
redis.register_function{ function_name = 'vx_watch', callback = watch, flags = { 'no-writes' } }
redis.register_function{ function_name = 'vx_pull', callback = pull, flags = { 'no-writes' } }
)lua";
}

} // namespace vx::db::redis
