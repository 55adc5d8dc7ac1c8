#pragma once

#include "custommessagebox.h"
#include "imagestruct.h"
#include "mediafilechooser.h"
#include "ovdevice.h"
#include "recordingdevicebackend.h"

#include <QList>
#include <QStringList>

#include <memory>

// What the media tests put in place of the user: boxes answered and remembered, files chosen.
struct AnsweredBoxes
{
    QList<CustomMessageBox::Asked> asked;
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    AnsweredBoxes()
    {
        CustomMessageBox::setAnswerer([this](const CustomMessageBox::Asked &box) {
            asked.append(box);
            return box.kind == CustomMessageBox::Kind::Question ? answer : QMessageBox::Ok;
        });
    }
    ~AnsweredBoxes() { CustomMessageBox::setAnswerer({}); }
    QStringList texts() const
    {
        QStringList shown;
        for (const CustomMessageBox::Asked &box : asked)
            shown.append(box.text);
        return shown;
    }
};

struct ChosenFiles
{
    QStringList files; // taken in turn; an empty one cancels
    QStringList filters;
    ChosenFiles()
    {
        MediaFileChooser::setChooser([this](const QString &, const QString &filter) {
            filters.append(filter);
            return files.isEmpty() ? QString() : files.takeFirst();
        });
    }
    ~ChosenFiles() { MediaFileChooser::setChooser({}); }
};

// An open device of the model on a recording back end, answering uploads as scripted.
struct RecordedDevice
{
    RecordingDeviceBackend *backend = new RecordingDeviceBackend;
    OVDevice device{std::unique_ptr<OVDeviceBackend>(backend)};
    explicit RecordedDevice(const QString &model, const QString &script = QString())
    {
        device.setCurrentDeviceUUID(model);
        if (!script.isEmpty())
            backend->setUploadScript(*RecordingDeviceBackend::UploadScript::parse(script));
        device.open(0x1234, 0x5678, "MEDIA1", false);
    }
    // The records handed over of the type, oldest first.
    QList<ImageStruct> records(int type) const
    {
        QList<ImageStruct> found;
        for (const ImageStruct &record : backend->records()) {
            if (record.type == type)
                found.append(record);
        }
        return found;
    }
};
