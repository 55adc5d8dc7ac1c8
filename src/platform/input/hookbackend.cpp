#include "hookbackend.h"

#include "xinputhookbackend.h"

namespace {

HookBackend::Factory &factory()
{
    static HookBackend::Factory instance;
    return instance;
}

} // namespace

HookBackend::HookBackend(QObject *parent)
    : QObject(parent)
{
}

std::unique_ptr<HookBackend> HookBackend::create()
{
    if (factory())
        return factory()();
    return XInputHookBackend::open();
}

void HookBackend::setFactory(Factory newFactory)
{
    factory() = std::move(newFactory);
}

void HookBackend::reportKey(unsigned short code, bool down)
{
    if (!down) {
        if (m_held.remove(code))
            emit keyReleased(code);
        return;
    }
    const bool repeat = m_held.contains(code);
    m_held.insert(code);
    emit keyPressed(code, repeat);
}

void HookBackend::forgetHeldKeys()
{
    m_held.clear();
}
