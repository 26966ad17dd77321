#pragma once
// The 27 language tables. Each type's constructor fills m_texts with all of its entries at once,
// indexed by text number; the list never changes afterwards. English has 359 entries, every
// other table 333. m_own_texts holds the game's own texts from kFirstOwnText on (80 in every
// table), numbered apart from the dialogs' widget numbers, which are text numbers too.
#include <string>
#include <vector>

// The number of the first of the game's own texts.
constexpr int kFirstOwnText = 700;

struct CLE_en { CLE_en(); std::vector<std::string> m_texts; std::vector<std::string> m_own_texts; };
struct CLE_es { CLE_es(); std::vector<std::string> m_texts; std::vector<std::string> m_own_texts; };
struct CLE_la { CLE_la(); std::vector<std::string> m_texts; std::vector<std::string> m_own_texts; };
struct CLE_bp { CLE_bp(); std::vector<std::string> m_texts; std::vector<std::string> m_own_texts; };
struct CLE_pt { CLE_pt(); std::vector<std::string> m_texts; std::vector<std::string> m_own_texts; };
struct CLE_fr { CLE_fr(); std::vector<std::string> m_texts; std::vector<std::string> m_own_texts; };
struct CLE_de { CLE_de(); std::vector<std::string> m_texts; std::vector<std::string> m_own_texts; };
struct CLE_it { CLE_it(); std::vector<std::string> m_texts; std::vector<std::string> m_own_texts; };
struct CLE_da { CLE_da(); std::vector<std::string> m_texts; std::vector<std::string> m_own_texts; };
struct CLE_nl { CLE_nl(); std::vector<std::string> m_texts; std::vector<std::string> m_own_texts; };
struct CLE_no { CLE_no(); std::vector<std::string> m_texts; std::vector<std::string> m_own_texts; };
struct CLE_pl { CLE_pl(); std::vector<std::string> m_texts; std::vector<std::string> m_own_texts; };
struct CLE_ru { CLE_ru(); std::vector<std::string> m_texts; std::vector<std::string> m_own_texts; };
struct CLE_uk { CLE_uk(); std::vector<std::string> m_texts; std::vector<std::string> m_own_texts; };
struct CLE_sk { CLE_sk(); std::vector<std::string> m_texts; std::vector<std::string> m_own_texts; };
struct CLE_id { CLE_id(); std::vector<std::string> m_texts; std::vector<std::string> m_own_texts; };
struct CLE_tl { CLE_tl(); std::vector<std::string> m_texts; std::vector<std::string> m_own_texts; };
struct CLE_tr { CLE_tr(); std::vector<std::string> m_texts; std::vector<std::string> m_own_texts; };
struct CLE_ar { CLE_ar(); std::vector<std::string> m_texts; std::vector<std::string> m_own_texts; };
struct CLE_fa { CLE_fa(); std::vector<std::string> m_texts; std::vector<std::string> m_own_texts; };
struct CLE_he { CLE_he(); std::vector<std::string> m_texts; std::vector<std::string> m_own_texts; };
struct CLE_ko { CLE_ko(); std::vector<std::string> m_texts; std::vector<std::string> m_own_texts; };
struct CLE_jp { CLE_jp(); std::vector<std::string> m_texts; std::vector<std::string> m_own_texts; };
struct CLE_th { CLE_th(); std::vector<std::string> m_texts; std::vector<std::string> m_own_texts; };
struct CLE_zhS { CLE_zhS(); std::vector<std::string> m_texts; std::vector<std::string> m_own_texts; };
struct CLE_zhT { CLE_zhT(); std::vector<std::string> m_texts; std::vector<std::string> m_own_texts; };
struct CLE_vi { CLE_vi(); std::vector<std::string> m_texts; std::vector<std::string> m_own_texts; };
