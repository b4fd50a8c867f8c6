/*
 * Maps a provider to its controller class and finds, adds or removes that component on a given
 * object. The public functions pass an Action to dispatch, which picks the class, and apply then
 * does the work for that type. Supporting another provider therefore takes one more case in
 * dispatch, which serves finding, adding and removing alike. Initializing is kept apart from
 * adding and works on the controller itself, without the switch.
 */
#include "analytics/controllers/ControllerFactory.h"

#include "analytics/controllers/FacebookAnalyticsController.h"
#include "analytics/controllers/IronsourceAnalyticsController.h"
#include "analytics/controllers/KochavaAnalyticsController.h"
#include "analytics/controllers/SingularAnalyticsController.h"
#include "analytics/controllers/TenjinAnalyticsController.h"
#include "platform/GameObject.h"

namespace Oskel {
namespace {

enum class Action { Find, Add, Remove };

// Looks the component up first for every action, which keeps Add from putting a second controller
// of the same type on the object and lets Remove answer null when there is none.
template <class Controller>
IAnalyticsController* apply(Engine::GameObject& object, Action action) {
    Controller* controller = object.getComponent<Controller>();
    switch (action) {
    case Action::Find:
        return controller;
    case Action::Add:
        if (!controller)
            controller = object.addComponent<Controller>();
        // A reused controller may have been disabled earlier. This enables the component alone and
        // does not reactivate an object that PassesOrderCheck has switched off.
        controller->setEnabled(true);
        return controller;
    case Action::Remove:
        if (controller)
            Engine::GameObject::destroy(controller);
        // The destroy is deferred, so the pointer can still be compared and taken off a list, but
        // it must not be kept beyond the frame.
        return controller;
    }
    return nullptr;
}

// Firebase and numbers outside the enumeration have no controller here.
IAnalyticsController* dispatch(Engine::GameObject& object, AnalyticsProviders provider,
                               Action action) {
    // There is no default label, so a compiler that checks enum switches can report a provider
    // added to the enumeration without a case here.
    switch (provider) {
    case AnalyticsProviders::Facebook:
        return apply<FacebookAnalyticsController>(object, action);
    case AnalyticsProviders::Kochava:
        return apply<KochavaAnalyticsController>(object, action);
    case AnalyticsProviders::Singular:
        return apply<SingularAnalyticsController>(object, action);
    case AnalyticsProviders::Tenjin:
        return apply<TenjinAnalyticsController>(object, action);
    case AnalyticsProviders::Ironsource:
        return apply<IronsourceAnalyticsController>(object, action);
    case AnalyticsProviders::Firebase:
        break;
    }
    return nullptr;
}

} // namespace

IAnalyticsController* FindAnalyticsController(const Engine::GameObject& object,
                                              AnalyticsProviders provider) {
    // Finding changes nothing; the shared dispatch only takes a mutable object.
    return dispatch(const_cast<Engine::GameObject&>(object), provider, Action::Find);
}

IAnalyticsController* AddAnalyticsController(Engine::GameObject& object,
                                             AnalyticsProviders provider) {
    return dispatch(object, provider, Action::Add);
}

void InitAnalyticsController(IAnalyticsController& controller) {
    // Init is reached through the base class, so a controller that implements just the interface
    // is passed over without an error.
    if (auto* base = dynamic_cast<BaseAnalyticsController*>(&controller))
        base->Init();
}

IAnalyticsController* RemoveAnalyticsController(Engine::GameObject& object,
                                                AnalyticsProviders provider) {
    return dispatch(object, provider, Action::Remove);
}

} // namespace Oskel
