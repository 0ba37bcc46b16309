// An art_styles.json: the rules loaded, the frame names the game asks for matched against them, and
// each recipe drawn small.
#include "eng/render/art_rules.h"
#include "eng/render/procedural_art.h"
#include "fuzz_input.h"

namespace {

// Real frame names of every drawing style the rules use, and names only a pattern would take.
const char* const kFrameNames[] = {
    "sin_proje_noisy131_2.png",
    "dau_trous_compete.png",
    "bra_hand_Approximate.png",
    "ene_twice_rainy.png",
    "sin_proje_noisy17.png",
    "enc_hmn_local.png",
    "Vor_disea_russia.png",
    "tax_unqua_right.png",
    "yip_advan_prime.png",
    "wor_honol_borrow.png",
    "cap_child_code.png",
    "old_machi_re_direction.png",
    "con_when_league.png",
    "mou_tall_very3.png",
    "DEFAULT/no1.jpg",
    "care/flood/menu_bg13_ui_1.png",
    "x_panel_y.png",
    "ui_btn_ok.png",
    "",
    "{key}",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::ArtRules* rules = eng::ArtRules::getInstance();
    std::string error;
    if (rules->load(fuzz::text(data, size), &error)) {
        for (const char* name : kFrameNames) {
            const eng::ArtRecipe recipe = rules->recipeFor(name);
            (void)eng::ProceduralArt::draw(recipe, 24, 24);
        }
    }
    return 0;
}
