#include "hook.h"

#include "hookbackend.h"
#include "hotkeykeyvaluehandler.h"

#include <QCoreApplication>

Hook *Hook::instance()
{
    static Hook *hook = [] {
        std::unique_ptr<HookBackend> backend = HookBackend::create();
        return backend ? new Hook(std::move(backend)) : nullptr;
    }();
    return hook;
}

Hook::Hook(std::unique_ptr<HookBackend> backend)
    : QObject(QCoreApplication::instance())
    , m_backend(std::move(backend))
{
    connect(m_backend.get(), &HookBackend::keyPressed, this, &Hook::onKeyPressed);
    connect(m_backend.get(), &HookBackend::keyReleased, this, [this](unsigned short code) { emit sendKeyUpValue(code); });
    connect(m_backend.get(), &HookBackend::buttonPressed, this, &Hook::sendMousePressValue);
    connect(m_backend.get(), &HookBackend::pointerMoved, this, &Hook::sendCurrentMouseCoordinate);
}

Hook::~Hook() = default;

void Hook::enableKeyboardHook() { m_backend->setKeyboardEnabled(true); }
void Hook::disableHook() { m_backend->setKeyboardEnabled(false); }

void Hook::enableMouseHook()
{
    m_mouse = true;
    m_backend->setMouseEnabled(true);
}

void Hook::disableMouseHook()
{
    m_mouse = false;
    m_backend->setMouseEnabled(false);
}

bool Hook::isMouseHookEnabled() const { return m_mouse; }

void Hook::onKeyPressed(unsigned short code, bool repeat)
{
    if (repeat)
        return;
    if (HotkeyKeyValueHandler::instance()->isModifiers(code))
        emit sendFlagsValue(code);
    else
        emit sendKeyDownValue(code);
}
