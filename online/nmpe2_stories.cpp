// The room's story channel: one current story and one acknowledgement string per seat, what
// the room listener records of them, and the tick's take, hand-over and reached-everyone work.
#include "online/nmpe2.h"

#include "common/base64.h"
#include "platform/engine/clock.h"

namespace {

// Versions run 1 to 127 and wrap back to 1, so 126 gives 127 and 127 gives 1. Zero is never
// produced: the rest of the code reads it as no story yet, and a zero byte could not stand inside
// the texts that carry the versions.
uint8_t next_version(uint8_t version) { return version >= 127 ? 1 : uint8_t(version + 1); }

// Zero is left at the first bump and never comes back, since 61440 is followed by 1. Readers
// compare only for equality, so the wrap does no harm.
void bump(uint16_t& counter)
{
    counter = uint16_t((counter + 1) % 65536);
    if (counter > 61440)
        counter = 1;
}

} // namespace

// Returns the version given to the story, or 0 when nothing was sent. The first byte of the text
// is overwritten with that version, so the caller must leave it free. m_bl_sending turns away a
// nested call made before this one has finished.
uint8_t NMPE2::f_try_to_send_my_new_story__1_127_bytes_only__first_1_byte_reserved(const std::string& text)
{
    if (m_bl_sending || !f_my_seat_valid() || m_path_room.empty() || m_path_my_acknowledgements.empty() ||
        m_path_my_story.empty() || text.empty())
        return 0;
    m_bl_sending = 1;
    m_my_story_version = next_version(m_my_story_version);
    CPI2& me = m_seats[m_my_seat];
    // My own seat counts as having the story from the start. The reached-everyone checks compare
    // every active seat, mine included, and would never pass without my own acknowledgement.
    me.m_version_received = m_my_story_version;
    me.m_version_taken = m_my_story_version;
    if (int(me.m_acks.size()) > m_my_seat) {
        me.m_acks[m_my_seat] = m_my_story_version;
        m_bl_send_acknowledgements = 1;
    }
    me.m_story = text;
    me.m_story[0] = char(m_my_story_version);
    f_try_to_re_send_my_story();
    // This writes nothing while disconnected. The flag set above stays up in that case, and
    // f_room_story_work sends the versions once the connection is back.
    f_send_to_server_my_stories_versions();
    m_bl_sending = 0;
    return m_my_story_version;
}

void NMPE2::f_try_to_re_send_my_story()
{
    if (f_my_seat_valid() && !m_seats[m_my_seat].m_story.empty())
        f_write(m_path_my_story, vx::db::Value(m_seats[m_my_seat].m_story));
}

// Byte i of the text is the version held of seat i + 1, which is how f_take_acknowledgements reads
// it. Versions 5, 0 and 127 for seats 1 to 3 go out as bytes 5, 1 and 127, because a zero byte is
// never put into the text.
void NMPE2::f_send_to_server_my_stories_versions()
{
    if (!m_bl_connected || m_path_my_acknowledgements.empty() || m_seats.size() < 2)
        return;
    std::string text;
    for (std::size_t seat = 1; seat <= 7 && seat < m_seats.size(); ++seat) {
        const uint8_t version = m_seats[seat].m_version_taken;
        text.push_back(char(version == 0 ? 1 : version));
    }
    f_write(m_path_my_acknowledgements, vx::db::Value(text));
}

bool NMPE2::f_bl_is_all_active_participants_have_my_last_story() const
{
    if (!f_my_seat_valid() || m_active_players_Q <= 1 || !m_seats[m_my_seat].m_bl_active)
        return false;
    const CPI2& me = m_seats[m_my_seat];
    for (std::size_t seat = 1; seat < m_seats.size() && seat < me.m_acks.size(); ++seat)
        if (m_seats[seat].m_bl_active && me.m_acks[seat] != me.m_version_taken)
            return false;
    return true;
}

uint8_t NMPE2::f_try_to_send_my_new_story__any_bytes(const std::vector<unsigned char>& bytes)
{
    // An empty input is refused here because its encoded form could still hold the leading space,
    // which the text version would take for a story.
    if (bytes.empty() || m_bl_sending || !f_my_seat_valid())
        return 0;
    return f_try_to_send_my_new_story__1_127_bytes_only__first_1_byte_reserved(
        base64_encode__starts_with_extra_space(bytes.data(), unsigned(bytes.size())));
}

std::vector<unsigned char> NMPE2::f_get_any_bytes_vector_from_a_story(int seat) const
{
    if (seat == 0 || seat >= int(m_seats.size()) || m_seats[seat].m_story.size() <= 1)
        return {};
    const std::string& story = m_seats[seat].m_story;
    return base64_decode(story.c_str() + 1, int(story.size() - 1));
}

void NMPE2::f_room_child_changed(const std::string& key, const vx::db::Value& value)
{
    if (key.size() != 2)
        return;
    // Presence is noted before the checks on the seat below, so a heartbeat marks its seat as held
    // even when the seat is mine or is inactive.
    if (value.is_int64() && gf_heartbeat_word_well_formed(value.as_int64()))
        f_take_room_heartbeat_presence(key, true);
    // The counter moves both before and after the records change. Work that saved it earlier then
    // notices a change that has begun as well as one that has ended.
    bump(m_change_counter);
    const int seat = key[1] - '0';
    if (seat != m_my_seat && seat >= 1 && seat < int(m_seats.size()) && m_seats[seat].m_bl_active) {
        if (key[0] == 'g' && value.is_string() && gf_story_text_acceptable(value.as_string()))
            f_take_received_story(m_seats[seat], value.as_string());
        else if (key[0] == 'v' && value.is_string() && gf_acknowledgement_text_acceptable(value.as_string()))
            f_take_acknowledgements(seat, value.as_string());
        else if (key[0] == 'o' && value.is_int64() && gf_heartbeat_word_well_formed(value.as_int64()))
            f_take_heartbeat(seat, value.as_int64());
    }
    bump(m_change_counter);
}

// The text must hold at least one byte, as substr(1) throws on an empty string. Bytes 5, 'a', 'b'
// give version 5 and story "ab"; anything from a later zero byte on is cut off. Only the newest
// story is kept: if versions 6 and 7 both arrive between two ticks, 6 is never handed over.
void NMPE2::f_take_received_story(CPI2& record, const std::string& text)
{
    const std::size_t end = text.find('\0', 1);
    record.m_story_received = text.substr(1, end == std::string::npos ? std::string::npos : end - 1);
    record.m_version_received = uint8_t(text[0]);
}

// Acknowledgements are stored with the story's owner and indexed by the sender. Bytes 5 and 9 from
// seat 3 set m_seats[1].m_acks[3] to 5 and m_seats[2].m_acks[3] to 9.
void NMPE2::f_take_acknowledgements(int sender, const std::string& text)
{
    for (std::size_t i = 0; i < text.size() && i + 1 < m_seats.size(); ++i) {
        std::vector<myBYTE>& acks = m_seats[i + 1].m_acks;
        if (std::size_t(sender) < acks.size()) {
            acks[sender] = myBYTE(text[i]);
            m_bl_changed = 1;
        }
    }
}

// Bits 32 to 39 of the word are the seats the sender sees as active, and the low 16 bits are its
// counter. For 0x0000000300000007 the seat bits are 3 and the counter is 7. Bits can only switch
// seats off here, my own included, never on again.
void NMPE2::f_take_heartbeat(int sender, int64_t word)
{
    const uint8_t bits = uint8_t(uint64_t(word) >> 32);
    if (bits != m_active_bits && m_state == e_in_room)
        for (int seat = 1; seat <= 7 && seat < int(m_seats.size()); ++seat)
            if (m_seats[seat].m_bl_active && (bits & POW_of_2[seat - 1]) == 0) {
                m_seats[seat].m_bl_active = 0;
                m_bl_changed = 1;
            }
    CPI2& record = m_seats[sender];
    const int64_t counter = word & 0xFFFF;
    // Checked after the loop, which may just have switched the sender itself off. A repeated
    // counter is no sign of life, so the same word delivered twice does not extend the silence
    // limit.
    if (record.m_bl_active && record.m_last_counter != counter) {
        record.m_ms_last_sign = vx::engine_ms();
        record.m_last_counter = counter;
    }
}

void NMPE2::f_room_child_removed(const std::string& key)
{
    // With the remembered text gone, the next f_choose_group sees a difference and writes my group
    // again.
    m_my_group_written.clear();
    f_take_room_heartbeat_presence(key, false);
    if ((m_state != e_forming && m_state != e_in_room) || m_bl_resend_my_story || key.size() != 2)
        return;
    m_bl_changed = 1;
    if (m_seats.size() < 2) {
        m_active_players_Q = 0;
        return;
    }
    m_active_players_Q = f_count_active_seats();
    // My story vanished from the room. It is sent again only if an active partner has not
    // acknowledged it; the removal made by f_check_reached_everyone comes after all have done so
    // and therefore causes no resend.
    if (m_active_players_Q >= 2 && key == "g" + std::to_string(m_my_seat) && f_my_seat_valid() &&
        m_seats[m_my_seat].m_bl_active) {
        const std::vector<myBYTE>& acks = m_seats[m_my_seat].m_acks;
        for (int seat = 1; seat < int(m_seats.size()) && seat < int(acks.size()); ++seat)
            if (seat != m_my_seat && m_seats[seat].m_bl_active && acks[seat] != acks[m_my_seat])
                m_bl_resend_my_story = 1;
    }
    // Zero makes f_room_presence see changed bits and write a heartbeat at once instead of waiting
    // out the interval, and it also keeps that change from being reported as a player leaving.
    m_active_bits = 0;
    m_bl_send_acknowledgements = 1;
}

void NMPE2::f_room_story_work()
{
    if (m_bl_resend_my_story) {
        const CPI2& me = m_seats[m_my_seat];
        if (!me.m_story.empty() && me.m_version_taken != 0)
            f_try_to_re_send_my_story();
        m_bl_resend_my_story = 0;
    }
    // If room events arrive while stories are taken or handed over, the counter differs below and
    // m_bl_changed stays set, leaving the check to a later tick.
    const uint16_t counter = m_change_counter;
    std::vector<int> taken;
    f_take_stories(taken);
    f_hand_over_stories(taken);
    if (m_bl_changed && counter == m_change_counter) {
        f_check_reached_everyone();
        m_bl_changed = 0;
    }
    // Runs after the hand-over, so the acknowledgements it raised go out in the same tick. While
    // disconnected the flag is kept.
    if (m_bl_send_acknowledgements && m_bl_connected && !m_path_my_acknowledgements.empty()) {
        m_bl_send_acknowledgements = 0;
        f_send_to_server_my_stories_versions();
    }
}

void NMPE2::f_take_stories(std::vector<int>& taken)
{
    const uint16_t counter = m_change_counter;
    for (int seat = 1; seat < int(m_seats.size()) && counter == m_change_counter; ++seat) {
        CPI2& record = m_seats[seat];
        // A story is taken once per version: with 6 received and 5 handed over it is taken, and
        // once both are 6 it is skipped.
        if (!record.m_bl_active || record.m_story_received.empty() || record.m_version_received == 0 ||
            seat == m_my_seat || record.m_version_handed_over == record.m_version_received)
            continue;
        record.m_story = record.m_story_received;
        record.m_version_taken = record.m_version_received;
        // The record changed during the copy, so the copy is dropped. The handed-over version is
        // still the old one, which lets a later tick take the story again.
        if (counter != m_change_counter) {
            record.m_story.clear();
            break;
        }
        taken.push_back(seat);
        if (int(record.m_acks.size()) > seat) {
            m_bl_changed = 1;
            // The sender has its own story, so its slot is filled here and does not hold up
            // f_story_reached_everyone.
            record.m_acks[seat] = record.m_version_taken;
        }
    }
}

void NMPE2::f_hand_over_stories(const std::vector<int>& taken)
{
    for (int seat : taken) {
        CPI2& record = m_seats[seat];
        if (record.m_story.empty())
            continue;
        // Set before the callback, so that a story is not taken a second time if the callback
        // leads back into this work.
        record.m_version_handed_over = record.m_version_taken;
        m_cb_I_recieved_a_new_Story(uint8_t(seat), record.m_story);
        if (int(m_seats[m_my_seat].m_acks.size()) > seat && int(record.m_acks.size()) > m_my_seat) {
            m_bl_send_acknowledgements = 1;
            record.m_acks[m_my_seat] = record.m_version_taken;
        }
    }
}

bool NMPE2::f_story_reached_everyone(int seat) const
{
    const CPI2& record = m_seats[seat];
    for (int j = 1; j < int(m_seats.size()) && j < int(record.m_acks.size()); ++j)
        if (m_seats[j].m_bl_active && record.m_acks[j] != record.m_version_taken)
            return false;
    return true;
}

void NMPE2::f_check_reached_everyone()
{
    const uint16_t counter = m_change_counter;
    for (int seat = 1; seat < int(m_seats.size()); ++seat) {
        if (m_active_players_Q < 2 || !f_my_seat_valid() || !m_seats[m_my_seat].m_bl_active)
            continue;
        CPI2& record = m_seats[seat];
        // Each version is reported once; m_version_all_have remembers the last one reported.
        if (record.m_version_taken == record.m_version_all_have)
            continue;
        if (counter != m_change_counter)
            break;
        if (!f_story_reached_everyone(seat))
            continue;
        if (seat == m_my_seat) {
            if (m_bl_remove_my_story_when_all_have_it)
                f_remove(m_path_my_story);
            m_cb_all_P_said_they_got_my_Story(record.m_version_taken);
        } else {
            m_cb_I_recieved_a_new_Story__and_all_others(uint8_t(seat), record.m_story);
        }
        record.m_version_all_have = record.m_version_taken;
    }
}

void ChildListener_set2::OnChild_Changed_or_Added(const vx::db::DataSnapshot& child)
{
    // Added and changed children are handled alike, and a null m_controller drops the event.
    if (m_controller != nullptr)
        m_controller->f_room_child_changed(child.key(), child.value());
}

void ChildListener_set2::OnChildRemoved(const vx::db::DataSnapshot& child)
{
    if (m_controller != nullptr)
        m_controller->f_room_child_removed(child.key());
}
