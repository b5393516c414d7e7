/*
 * Splits a BIFF stream into records and reads little-endian values from them. Records::next()
 * collects a record and the continuations after it as a list of pieces, and Fields walks these as
 * one run of bytes, counting down what is left. The pieces are views, so the stream's bytes must
 * outlive them. Data that ends too early throws BadWorkbook.
 */
#include "laurex/model/classlist/biffrecords.h"

#include "laurex/model/classlist/workbook.h"

#include <QtEndian>

#include <cstring>

namespace biff {
namespace {

constexpr quint16 continueRecord = 0x003C;

[[noreturn]] void damaged() { throw BadWorkbook(workbook::damaged()); }

quint16 wordAt(QByteArrayView bytes, qsizetype at) {
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(bytes.data() + at));
}

}  // namespace

Records::Records(QByteArrayView stream, qsizetype offset) : stream_(stream), at_(offset) {
    if (offset < 0 || offset > stream.size())
        damaged();
}

bool Records::next(Record& record) {
    // Trailing bytes too few for a header are the padding of the stream's last sector.
    if (stream_.size() - at_ < 4)
        return false;
    record.type = wordAt(stream_, at_);
    record.offset = at_;
    record.pieces.clear();
    do {
        const qsizetype length = wordAt(stream_, at_ + 2);
        // At least 4 bytes are left here, so the right side cannot be negative: with 10 bytes
        // left, a length of up to 6 passes.
        if (length > stream_.size() - at_ - 4)
            damaged();
        record.pieces.push_back(stream_.sliced(at_ + 4, length));
        at_ += 4 + length;
    } while (stream_.size() - at_ >= 4 && wordAt(stream_, at_) == continueRecord);
    return true;
}

Fields::Fields(const Record& record) : pieces_(record.pieces) {
    for (const QByteArrayView piece : pieces_)
        left_ += piece.size();
}

// Moves past used-up and empty pieces, so that on return at_ stands on a readable byte; throws
// when no piece is left.
void Fields::nextPiece() {
    while (piece_ < pieces_.size() && at_ == pieces_[piece_].size()) {
        ++piece_;
        at_ = 0;
    }
    if (piece_ == pieces_.size())
        damaged();
}

quint8 Fields::byte() {
    nextPiece();
    --left_;
    return static_cast<quint8>(pieces_[piece_][at_++]);
}

quint16 Fields::word() {
    // The low byte is read in its own statement because the operands of | have no fixed order of
    // evaluation. dword() and number() do the same.
    const quint16 low = byte();
    return static_cast<quint16>(low | (byte() << 8));
}

quint32 Fields::dword() {
    const quint32 low = word();
    return low | (static_cast<quint32>(word()) << 16);
}

double Fields::number() {
    const quint64 low = dword();
    const quint64 bits = low | (static_cast<quint64>(dword()) << 32);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Crosses piece borders without expecting a flags byte, unlike characters(). A count of zero does
// nothing, even at the end of the record.
void Fields::skip(qint64 bytes) {
    while (bytes > 0) {
        nextPiece();
        const qint64 now = std::min<qint64>(bytes, pieces_[piece_].size() - at_);
        at_ += now;
        left_ -= now;
        bytes -= now;
    }
}

QString Fields::text(bool shortCount) {
    const qint64 count = shortCount ? byte() : word();
    return characters(count, byte() & 0x01);
}

// The sizes of the formatting runs and the phonetic data stand before the characters, the data
// itself after them. Both are skipped so that the next read starts behind the string; 3 runs take
// 12 bytes.
QString Fields::richText() {
    const qint64 count = word();
    const quint8 flags = byte();
    const qint64 runs = flags & 0x08 ? word() : 0;
    const qint64 phonetic = flags & 0x04 ? dword() : 0;
    QString out = characters(count, flags & 0x01);
    skip(runs * 4);
    skip(phonetic);
    return out;
}

// Does not use nextPiece(), because a border inside a text is followed by a flags byte that may
// change the character width. If 6 of 10 characters end a piece, the other 4 are read in the width
// the next piece names.
QString Fields::characters(qint64 count, bool twoBytes) {
    QString out;
    while (count > 0) {
        if (piece_ >= pieces_.size())
            damaged();
        if (at_ == pieces_[piece_].size()) {
            // Characters carried on in a continuation: its own flags byte first.
            ++piece_;
            at_ = 0;
            if (piece_ == pieces_.size() || pieces_[piece_].isEmpty())
                damaged();
            twoBytes = pieces_[piece_][at_++] & 0x01;
            --left_;
            continue;
        }
        const QByteArrayView piece = pieces_[piece_];
        const qint64 width = twoBytes ? 2 : 1;
        const qint64 now = std::min<qint64>(count, (piece.size() - at_) / width);
        // Happens when a two-byte character has only one byte left in the piece: 1 / 2 gives 0,
        // and without this stop the loop would never end.
        if (now == 0)
            damaged();
        const QByteArrayView bytes = piece.sliced(at_, now * width);
        if (twoBytes) {
            for (qint64 i = 0; i < now; ++i)
                out += QChar(wordAt(bytes, i * 2));
        } else {
            out += QString::fromLatin1(bytes);
        }
        at_ += now * width;
        left_ -= now * width;
        count -= now;
    }
    return out;
}

}  // namespace biff
