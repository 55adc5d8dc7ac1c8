#pragma once

#include "imagestruct.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class OVDevice;
class QAbstractButton;
class QButtonGroup;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// The pop-up in which the user picks the consumer function one of the "Pomdrel" keyboard's F-keys
// carries. A pick is stored at once; the device view closes the pop-up and commits, which sends the
// "KEYNUM" packet of all twelve keys' functions.
class OVReplaceWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int functionCount = 13;
    static constexpr int fKeyCount = 12;
    static constexpr int packetSize = 63;
    static constexpr int slotsOffset = 15;
    static constexpr int checksumOffset = 11;

    OVReplaceWidget(OVDevice *device, QWidget *parent = nullptr);

    // The row of F1 to F12 buttons, a child of the parent, that opens the pop-up under a key; a key
    // that carries a function wears a mark.
    QLabel *genFButton(QWidget *parent);
    // The line under the row that names the function of every key that carries one, a child of the
    // parent; it follows each pick.
    QLabel *genBindingsLabel(QWidget *parent);
    // Commits the current F-key: every key's stored function into the packet, sent to the device.
    // Nothing before an F-key was clicked.
    void pomdrelSendData();

    // The 4-byte code of a function index; None's four zero bytes outside the table.
    static QByteArray codeOf(int functionIndex);
    // The stored function of F-key n (0 for F1), -1 when none is stored.
    static int storedFunction(int fKey);
    // The packet as the last commit left it.
    QByteArray packet() const;
    int currentFKey() const;
    QStringList functionNames() const;
    QList<QPushButton *> fKeyButtons() const;
    QList<QAbstractButton *> functionButtons() const;
    QLabel *titleLabel() const;
    QLabel *bindingsLabel() const;
    // Whether F-key n (0 for F1) wears the mark of a function it carries.
    bool isMarkedBound(int fKey) const;

private:
    void initButtonGroups();
    void onFKeyClicked(QPushButton *button);
    void onFunctionClicked(QAbstractButton *clicked);
    // The name of the stored function of F-key n, None's name when none or out of range.
    QString storedName(int fKey) const;
    // Whether F-key n carries a stored function other than None.
    static bool isBound(int fKey);
    // The keys' marks and the bindings line as the stored choices are.
    void updateBindings();

    QButtonGroup *m_group;
    ImageStruct m_record;
    int m_currentFKey = -1;
    QPushButton *m_currentButton = nullptr;
    QPointer<OVDevice> m_device;
    QStringList m_names;
    QLabel *m_title = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_list = nullptr;
    QList<QPushButton *> m_fKeys;
    // Children of the hosting view, which may go first.
    QList<QPointer<QLabel>> m_boundMarks;
    QPointer<QLabel> m_bindings;
};
