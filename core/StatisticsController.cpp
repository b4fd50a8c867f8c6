#include "core/StatisticsController.h"

using Cardora::Model::Enum::DeckRule;

StatisticsController* StatisticsController::Instance = nullptr;

void StatisticsController::awake() {
    Instance = this;
    _oneToggleAlive = _oneDrawRuleToggle;
    _threeToggleAlive = _threeDrawRuleToggle;
    if (_oneDrawRuleToggle)
        _oneListener = _oneDrawRuleToggle->onValueChanged().addListener(
            [this](bool) { ChangeStatisticType(DeckRule::ONE_RULE); });
    if (_threeDrawRuleToggle)
        _threeListener = _threeDrawRuleToggle->onValueChanged().addListener(
            [this](bool) { ChangeStatisticType(DeckRule::THREE_RULE); });
}

void StatisticsController::onDestroy() {
    if (Instance == this)
        Instance = nullptr;
    if (Engine::Toggle* one = _oneToggleAlive.get())
        one->onValueChanged().removeListener(_oneListener);
    if (Engine::Toggle* three = _threeToggleAlive.get())
        three->onValueChanged().removeListener(_threeListener);
}

// The toggles form an exclusive pair in the window, so the listener of the toggle that ends up
// on runs last and decides the shown rule.
void StatisticsController::InitRuleToggle(DeckRule rule) {
    bool one = rule == DeckRule::ONE_RULE;
    Engine::Toggle* first = one ? _oneDrawRuleToggle : _threeDrawRuleToggle;
    Engine::Toggle* second = one ? _threeDrawRuleToggle : _oneDrawRuleToggle;
    if (one) {
        if (first)
            first->setIsOn(true);
        if (second)
            second->setIsOn(false);
    } else {
        if (second)
            second->setIsOn(false);
        if (first)
            first->setIsOn(true);
    }
}

void StatisticsController::ChangeStatisticType(DeckRule rule) {
    if (rule != CurrentStatisticRule)
        CurrentStatisticRule = rule;
}
