/*
 * Declares the recorder dialog and the state that key capture, table editing and device exchange
 * share. Captured keys go into the current slot of m_store, and the table and bind area are
 * redrawn from there. Binding turns the slot into a record and uploads it, while reports take the
 * opposite path through m_receiver into the store. m_recording and m_busy keep those reports out
 * while keys are captured or an upload is fresh.
 */
#pragma once

#include "macroreceiver.h"
#include "macroslotstore.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QSet>
#include <QTimer>

class OVDevice;
class QButtonGroup;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;


// Records keyboard macros for one key of a device that stores macros, edits them in six slots and
// exchanges them with the device. The slot store and the receiving are narrow classes it owns.
class MacroRecorder : public QDialog
{
    Q_OBJECT
public:
    // The key index counts from 0. The device may be null: macros can still be captured and
    // edited, while reading and binding need an open one.
    MacroRecorder(int keyIndex, QPointer<OVDevice> device, bool jsonMode, QWidget *parent = nullptr);
    ~MacroRecorder() override;

    int keyIndex() const;
    void setKeyIndex(int keyIndex);
    MacroMode macroMode() const;
    void setMacroMode(MacroMode mode);
    const MacroSlotStore &slotStore() const;
    int currentSlot() const;

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void readFromDevice();
    void bindMacroToKey();
    void clearAllMacros();
    void toggleRecording();
    void clearActions();
    void onActionEdited(int row, int column);
    Q_INVOKABLE void removeSelectedAction();
    Q_INVOKABLE void insertAbove(int row);
    Q_INVOKABLE void insertBelow(int row);
    void onDeviceDataReceived(const QByteArray &data);
    void onRecordingTimerTick();
    void onIntervalModeChanged(int index);
    void onDefaultIntervalChanged(int value);
    void onReceiveTimeout();
    void onMacroTabClicked();
    void onDeferredRefresh();
    void switchToSlot(int slot);
    void unbindKeyFromSlot(int slot, int key);

signals:
    // Emitted once the upload has been handed to the device object; it is no confirmation from the
    // device itself.
    void sigMacroSent(int keyIndex);
    void sigMacroRead(int keyIndex);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Window (macrorecorder.cpp)
    void setupUI();
    void connectSignals();
    void stopTimers();
    void detachDevice();
    // Key capture and table (macrorecorderkeys.cpp)
    void stopRecording();
    void startCapture(bool inserting);
    void appendAction(unsigned short keyCode, unsigned char isKeyDown);
    void releaseAllPressedKeys();
    void refreshActionTable();
    void scrollToCurrent();
    void refreshBindArea();
    void refreshMacroTabs();
    void setRecordButton(const QString &text, const QString &background, const QString &hover);
    // Device side (macrorecorderdevice.cpp)
    bool deviceOpen() const;
    int packetSize() const;
    void sendCommand(const QByteArray &packet);
    void sendCrtCommand(const QByteArray &head, const QByteArray &payload);
    bool sendMacroRecord(const MacroRecord &record);
    void requestRetransmission(const QByteArray &list);
    // Returns the slot that lost the key, -1 if the user refused to overwrite, or -2 if no other
    // slot holds the key.
    int checkBindConflict(int slot);
    void applyReceivedMacro(const MacroRecord &record);

    int m_keyIndex;
    // Turns null by itself when the device object is destroyed, so it is tested before each use.
    QPointer<OVDevice> m_device;
    MacroMode m_mode;
    MacroSlotStore m_store;
    MacroReceiver m_receiver;
    int m_currentSlot = 0;
    bool m_busy = false;
    QTimer m_busyTimer;

    bool m_recording = false;
    // Set only together with m_recording, which is true for both kinds of capture.
    bool m_inserting = false;
    // Row the next inserted action refers to: it lands on this row, or on the one after it if
    // m_insertBelow is set. Read only while inserting.
    int m_insertRow = -1;
    bool m_insertBelow = false;
    // Codes with a press seen but no release yet. It filters out second presses and releases
    // without a press.
    QSet<unsigned short> m_pressedKeys;
    QTimer m_recordingClock;
    int m_seconds = 0;
    QElapsedTimer m_intervalClock;
    int m_intervalMode = 0;
    int m_defaultInterval = 10;
    // The store holds changes that the table does not show yet.
    bool m_refreshPending = false;
    QTimer m_refreshTimer;

    QLabel *m_titleLabel = nullptr;
    QList<QPushButton *> m_tabButtons;
    QButtonGroup *m_tabGroup = nullptr;
    QComboBox *m_intervalCombo = nullptr;
    QSpinBox *m_intervalSpin = nullptr;
    QPushButton *m_recordButton = nullptr;
    QPushButton *m_clearButton = nullptr;
    QTableWidget *m_table = nullptr;
    QLabel *m_bindLabel = nullptr;
    QWidget *m_boundKeys = nullptr;
    QHBoxLayout *m_boundKeysLayout = nullptr;
    QPushButton *m_bindButton = nullptr;
    QPushButton *m_clearAllButton = nullptr;
};
