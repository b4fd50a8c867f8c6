#pragma once

// The Klondike rules controller: one pack of 52 cards, seven columns, four foundations, a
// stock and a waste, with the draw-one or draw-three rule and unlimited turns of the waste.
// The rule chosen in the new-game dialog (TempRule) becomes the running rule (CurrentRule) at
// the next new game or replay, so the rule never changes during a game.
//
// Piles are tried in AllDeckArray order: foundations 0-3, columns 4-10, waste 11, stock 12.

#include "core/CardLogic.h"
#include "core/DeckRule.h"
#include "platform/Handle.h"
#include "platform/Toggle.h"
#include "variants/klondike/KlondikeDifficultyType.h"

#include <vector>

class StatisticsController;

namespace Cardora::Controller {

class KlondikeCardLogic : public CardLogic {
public:
    static constexpr int kDefaultDifficultyReplaceAmount = 16;

    Model::Enum::DeckRule TempRule = Model::Enum::DeckRule::ONE_RULE;
    Model::Enum::DeckRule CurrentRule = Model::Enum::DeckRule::ONE_RULE;
    // Configuration of the table scene: which deal generator runs, and the Easy pass budget.
    KlondikeDifficultyType CurrentDifficultyType = KlondikeDifficultyType::Random;
    int DifficultyReplaceAmount = kDefaultDifficultyReplaceAmount;

    // Set by the table scene: the draw-rule choice of the new-game dialog.
    Engine::Toggle* _oneDrawRuleToggle = nullptr;
    Engine::Toggle* _threeDrawRuleToggle = nullptr;
    // The table's statistics, told the rule of every new game; may be absent.
    StatisticsController* Statistics = nullptr;

    // Also takes the table's statistics.
    void Bind(const TableContext& table) override;
    int CardNums() const override;
    void InitCardLogic() override;
    void InitializeSpacesDictionary() override;
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    void OnNewGameStart() override;
    void GenerateRandomCardNums() override;
    void InitDeckCards() override;
    void OnClickPack() override;
    void InitOptionToggles() override { InitRuleToggles(); }
    void InitStatisticsToggles() override;

    // TempRule back to the running rule; the dialog's toggles show it (without notifying).
    void InitRuleToggles();
    // The dialog's choice: the next game uses this rule.
    void ChangeRuleTypeByToggle(Model::Enum::DeckRule rule);
    void SetRuleImmediately(Model::Enum::DeckRule rule);

    // The Easy pass: moves low cards (ace to 6) into the tableau positions at the end of the
    // permutation and high cards towards its front, within a budget of swaps and skips.
    static void MoveLowCardsToTableau(std::vector<int>& permutation, int budget);

protected:
    // The run onto a column or a foundation; a foundation scores.
    void PlayDrop(Card* card, Deck* target) override;
    // A stock or waste card dropped over empty table goes back without a sound.
    bool MissedDropSounds(const Deck& source, bool refused) const override;

private:
    void drawOne();
    void drawThree();
    void moveTopOfStockToWaste();

    // The toggles subscribed to; they may be gone before the controller unsubscribes.
    Engine::Handle<Engine::Toggle> _subscribedOne;
    Engine::Handle<Engine::Toggle> _subscribedThree;
};

} // namespace Cardora::Controller
