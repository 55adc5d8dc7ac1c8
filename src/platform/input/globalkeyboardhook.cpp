#include "globalkeyboardhook.h"

#include "hookbackend.h"
#include "inputlog.h"

#include <QDebug>

GlobalKeyboardHook::GlobalKeyboardHook(QObject *parent)
    : QObject(parent)
    , m_backend(HookBackend::create())
{
    if (!m_backend) {
        qCWarning(lcInput) << "[GlobalKeyboardHook] no global key events on this desktop; keys are not reported";
        return;
    }
    connect(m_backend.get(), &HookBackend::keyPressed, this, &GlobalKeyboardHook::keyPressed);
    connect(m_backend.get(), &HookBackend::keyReleased, this, &GlobalKeyboardHook::keyReleased);
    m_backend->setKeyboardEnabled(true);
}

GlobalKeyboardHook::~GlobalKeyboardHook() = default;
