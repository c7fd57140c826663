/*
 * Fills a fixed set of menu labels from a table, where the row number is the label's index in idi
 * and the column is the value of GamePlay::ling. Inserting or moving a row therefore shifts the
 * texts of the labels after it unless the scene's references move too. Creation and CheckLing
 * share one path, an immediate pass and a delayed one, both through FinalCheckLing.
 */
#include "game/frontend/Lings.h"

#include "engine/ui/Text.h"
#include "game/frontend/GamePlay.h"

namespace {

constexpr float kSecondPass = 0.2f;  // seconds after CheckLing that the texts are written again

// One row per label, Portuguese, English, Spanish; the null rows are the labels whose scene text stays.
constexpr const char* kText[Lings::kTexts][3] = {
    {"Voltar ao game", "Return to game", "Volver al juego"},
    {"Opções", "Options", "Opciones"},
    {"Sair / tela inicial", "Exit / home menu", "Salir / menú de inicio"},
    {"Sair para tela inicial", "Exit to home menu", "Salir al menú de inicio"},
    {"Cancelar", "Cancel", "Cancelar"},
    {"Dificuldade", "Difficulty", "Dificultad"},
    {"Nível", "Level", "Nivel"},
    {"Xp", "Xp", "Xp"},
    {"Dinheiro", "Money", "Dinero"},
    {"Vitórias", "Wins", "Gana"},
    {"Derrotas", "Loss", "Derrotas"},
    {"Voltar", "Return", "Regresar"},
    {"GamePlay", "GamePlay", "Opciones de juego"},
    {"Controles", "Controls", "Control de juego"},
    {"Áudio", "Audio", "Audio"},
    {"Gráficos", "Graphics", "Gráficos"},
    {"Voltar", "Return", "Regresar"},
    {"Voltar", "Return", "Regresar"},
    {"Voltar", "Return", "Regresar"},
    {"Voltar", "Return", "Regresar"},
    {nullptr, nullptr, nullptr},
    {"Tutorial de Pipa", "kite tutorial", "Tutorial de cometa"},
    {nullptr, nullptr, nullptr},
    {"Subir pipa", "Fly Kite", "Subir la cometa"},
    {"ou", "or", "o"},
    {"Disbicar / Direcionar", "Give direction", "Dar direcciones"},
    {"Recolher", "Collect", "Recolectar"},
    {"Puxar / Ataque", "Pull / Attack", "Tirar / Atacar"},
    {"Rodar pós puxar\r\nLiga / desliga", "Spins after pulling\r\nOn / Off", "Gira después de tirar\r\nEncendido / Apagado"},
    {"Trocar Câmera", "Change camera", "Cambia la cámara"},
    {"Zoom", "Zoom", "Zoom"},
    {"Movimento", "Move", "Mover"},
};

}  // namespace

void Lings::awake() { CheckLing(); }

// The numbers are column indexes into kText; nothing is saved to Prefs here, unlike Hard's
// language buttons.
void Lings::Portugues() { GamePlay::ling = 0; }
void Lings::Ingles() { GamePlay::ling = 1; }
void Lings::Espanhol() { GamePlay::ling = 2; }

void Lings::CheckLing() {
    FinalCheckLing();
    startSequence(RefleshLing());
}

engine::Sequence Lings::RefleshLing() {
    // A language set just after the call (another page loading its stored value) still gets shown.
    co_await engine::wait(kSecondPass);
    // Reads the language afresh: if it went from 0 to 1 during the wait, this pass replaces
    // Portuguese with English.
    FinalCheckLing();
}

void Lings::FinalCheckLing() {
    const int lang = GamePlay::ling;
    // Guards the column index, since -1 or 3 would read outside a row.
    if (lang < 0 || lang > 2) return;
    for (std::size_t k = 0; k < kTexts; ++k) {
        const char* t = kText[k][lang];
        // With language 2, k = 1 writes "Opciones"; k = 20 has a null text and is skipped.
        if (t && idi[k]) idi[k]->setText(t);
    }
}
