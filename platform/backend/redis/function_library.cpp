// The tree's Redis function library (Lua), loaded into the server at start with the key prefix
// and the sign-in secrets in place of @KEY_PREFIX@, @UID_SECRET@ and @TOKEN_SECRET@, and the
// expiry times in place of @ENTRY_SECONDS@ and @SHARD_SECONDS@.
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
-- <P>shards lists the shards that ever held leaves. <P> is the key prefix, a secret put in at
-- load: only the functions know it, so a raw command of the client user cannot name a data key.
-- After each commit the shard's name is published on "vxc:<shard>"; the message carries no data.

local prefix = '@KEY_PREFIX@'
local uid_secret = '@UID_SECRET@'
local token_secret = '@TOKEN_SECRET@'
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
local function note(changes, path, value)
  local shard = leaf_shard(path)
  local c = changes[shard]
  if not c then
    c = { order = {}, value = {} }
    changes[shard] = c
    changes[#changes + 1] = shard
  end
  if c.value[path] == nil then c.order[#c.order + 1] = path end
  c.value[path] = value
end

-- Notes the replacement of the subtree at `path` by the path, value pairs (full paths) in
-- leaves[first..last].
local function replace(changes, path, leaves, first, last)
  local old = collect(path, {})
  local new = {}
  for i = first, last, 2 do new[leaves[i]] = leaves[i + 1] end
  for i = 1, #old, 2 do
    if new[old[i]] == nil then note(changes, old[i], '') end
  end
  local old_value = {}
  for i = 1, #old, 2 do old_value[old[i]] = old[i + 1] end
  for i = first, last, 2 do
    if old_value[leaves[i]] ~= leaves[i + 1] then note(changes, leaves[i], leaves[i + 1]) end
  end
  -- A write below a leaf replaces that leaf.
  if last >= first then
    local segs = split(path)
    for n = #segs - 1, 0, -1 do
      local ancestor = join(segs, n)
      if redis.call('HEXISTS', key(leaf_shard(ancestor), 'v'), ancestor) == 1 then note(changes, ancestor, '') end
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
      for k = 1, #old, 2 do note(changes, old[k], '') end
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
    if shard_kind(shard) then
      for _, part in ipairs({ 'p', 'v', 'n', 'l', 't' }) do redis.call('EXPIRE', key(shard, part), shard_seconds) end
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

-- A call's uid and token: none (the open tree), or a token this server made for that uid.
local function signed_ok(uid, token)
  return uid == '' or token == token_of(uid)
end

-- client, op, uid, token, then per target: path, leaf count, path/value pairs.
local function write(keys, args)
  local client, op = args[1], args[2]
  if not signed_ok(args[3], args[4]) then return 'badtoken' end
  if applied_before(client, op, args[5]) then return 'dup' end
  remember(client, op, args[5])
  local changes = {}
  local i = 5
  while i <= #args do
    local path, count = args[i], tonumber(args[i + 1])
    replace(changes, path, args, i + 2, i + 1 + 2 * count)
    i = i + 2 + 2 * count
  end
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
  remember(client, op, path)
  local changes = {}
  replace(changes, path, args, 7, #args)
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
