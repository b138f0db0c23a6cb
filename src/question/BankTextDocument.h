#pragma once

#include <QString>
#include <QTextDocument>

class QTextEdit;

// A document for the bank's stored texts: it serves pictures from the program's
// pic/ folder and data: images only, and never reads any other file, so a text
// naming /dev/zero or a huge file cannot stall or exhaust the program.
class BankTextDocument : public QTextDocument
{
public:
    explicit BankTextDocument(const QString& programFolder, QObject* parent = nullptr);

    // Gives the pane a document of this kind, so whatever is shown in it obeys the rule.
    static void install(QTextEdit& pane, const QString& programFolder);
    // The picture a stored text names, or a null image when it is not allowed or not readable.
    static QImage picture(const QString& programFolder, const QString& source);

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QString m_programFolder;
};
