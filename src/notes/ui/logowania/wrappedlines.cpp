/*
 * Walks the editor's document block by block and copies out the text of every laid-out line, so
 * that a listing can break where the screen does.
 */
#include "notes/ui/logowania/wrappedlines.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

QStringList displayLines(const QPlainTextEdit& editor) {
    const QTextDocument& document = *editor.document();
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document.documentLayout());
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (layout)
            layout->ensureBlockLayout(block);
        const QString text = block.text();
        const QTextLayout* blockLayout = block.layout();
        // A block without laid-out lines still gives its whole text, so its words are not lost.
        if (!blockLayout || blockLayout->lineCount() == 0) {
            lines << text;
            continue;
        }
        for (int i = 0; i < blockLayout->lineCount(); ++i) {
            const QTextLine line = blockLayout->lineAt(i);
            QString part = text.mid(line.textStart(), line.textLength());
            // A soft break inside a paragraph counts as part of the line it ends.
            part.remove(QChar::LineSeparator);
            lines << part;
        }
    }
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
