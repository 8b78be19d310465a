#pragma once
// Qt's signal code must never be unwound by an exception: every handler connected to a signal, and
// every task posted to the event loop, goes through Slot, which shows an error the way the
// application's error box shows one.
#include "app/Device.h"

#include <QObject>
#include <type_traits>
#include <utility>

// Shows the exception being handled in the error box.
void ShowCurrentError();

// The handler takes the signal's arguments, or none.
template <class F>
auto Slot(F f)
{
    return [f = std::move(f)](auto&&... args) {
        try {
            if constexpr (std::is_invocable_v<const F&, decltype(args)...>)
                f(std::forward<decltype(args)>(args)...);
            else
                f();
        } catch (...) {
            ShowCurrentError();
        }
    };
}

// Runs tasks on the event loop of context's thread, each through Slot; nothing once context is gone.
TPoster QtPoster(QObject* context);
