#pragma once

#include "inputbackend.h"

#include <QMutex>
#include <QStringList>

// An input back end that writes down what it is asked, one line per step ("press Control_L",
// "type eacute", "move 10,20", "button 1 release"); tests compare the lines.
class RecordingInputBackend : public InputBackend
{
public:
    bool key(quint32 keysym, bool press) override;
    bool typeKeysym(quint32 keysym) override;
    bool moveTo(const QPoint &position) override;
    bool button(int button, bool press) override;
    // Written down as "prepare".
    bool prepare() override;

    QStringList steps() const;
    void clear();

private:
    void record(const QString &step);

    mutable QMutex m_mutex;
    QStringList m_steps;
};
