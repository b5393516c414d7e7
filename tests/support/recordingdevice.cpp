/*
 * Appends one Call for each document or drawing call, in the order made, so a test can compare the
 * whole sequence or a filtered copy of it. The order is not checked here: text outside a begun
 * document is recorded like any other.
 */
#include "recordingdevice.h"

#include "shared/model/files/ioerror.h"

void RecordingDevice::beginDocument() { calls.push_back({Call::Begin, {}, {}, {}, {}}); }
void RecordingDevice::newPage() { calls.push_back({Call::NewPage, {}, {}, {}, {}}); }
void RecordingDevice::endDocument() { calls.push_back({Call::End, {}, {}, {}, {}}); }
void RecordingDevice::abortDocument() { calls.push_back({Call::Abort, {}, {}, {}, {}}); }

void RecordingDevice::textOut(int x, int y, const QString& text) {
    // Throws before recording, so text that failed leaves no entry in calls.
    if (failText)
        throw AppError(QStringLiteral("Drukarka nie odpowiada."));
    calls.push_back({Call::Text, QPoint(x, y), text, font, {}, whiteTextBoxes});
}

// Keeps the target rectangle only; the picture itself is not looked at.
void RecordingDevice::stretchDraw(const QRect& target, const ::Picture&) {
    calls.push_back({Call::Picture, {}, {}, {}, target});
}

std::vector<RecordingDevice::Call> RecordingDevice::texts() const {
    std::vector<Call> out;
    for (const Call& call : calls)
        if (call.kind == Call::Text)
            out.push_back(call);
    return out;
}

std::vector<RecordingDevice::Call::Kind> RecordingDevice::kinds() const {
    std::vector<Call::Kind> out;
    for (const Call& call : calls)
        out.push_back(call.kind);
    return out;
}
