/*
 * Tests the text file codec and the whole-file reader and writer. The data-driven test decodes
 * each row's bytes and checks the text, the detected encoding, the byte order mark, the line
 * ending and the notice. Each row without a notice is then encoded back and must give exactly the
 * input bytes. Further tests check that encode refuses characters the target encoding cannot hold,
 * and that it turns U+2029, U+2028 and plain line feeds into the format's line ending, compared
 * against Qt's own conversion on pseudo-random texts. The last test checks that readWhole and
 * writeWhole report failure on folders, FIFOs and absent parent folders.
 */
#include "editing/textfilecodec.h"
#include "editing/textfileio.h"
#include "fixtures.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using Encoding = TextDocumentFormat::Encoding;
using LineEnding = TextDocumentFormat::LineEnding;

// QTest::addColumn and QFETCH can only carry types registered as metatypes, so both enums are
// declared here.
Q_DECLARE_METATYPE(TextDocumentFormat::Encoding)
Q_DECLARE_METATYPE(TextDocumentFormat::LineEnding)

class TestTextCodec : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodeAndRoundTrip_data();
    void decodeAndRoundTrip();
    void encodeRefusesWhatLatin1CannotHold();
    void encodeTurnsEditorBreaksIntoTheFileLineEnding();
    void encodeLongMixedTextLikeQtDoes();
    void readAndWriteFailuresAreReported();
};

void TestTextCodec::decodeAndRoundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<bool>("bom");
    QTest::addColumn<LineEnding>("lineEnding");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("notice"); // empty: the bytes come back exactly

    const QString none;
    // A line feed is kept as it is, so the editor text equals the file bytes and the format says
    // Lf.
    QTest::newRow("LF") << QByteArray("a\nb\n") << Encoding::Utf8 << false << LineEnding::Lf << "a\nb\n" << none;
    // CRLF pairs become single line feeds in the text, and the ending is remembered in the format
    // so that encoding can restore the two bytes.
    QTest::newRow("CRLF") << QByteArray("a\r\nb\r\n") << Encoding::Utf8 << false << LineEnding::CrLf << "a\nb\n"
                          << none;
    QTest::newRow("CR") << QByteArray("a\rb\r") << Encoding::Utf8 << false << LineEnding::Cr << "a\nb\n" << none;
    // A text without any break is reported as Lf, like the empty row below; encoding it adds no
    // break, so the round trip still holds.
    QTest::newRow("no line break") << QByteArray("x") << Encoding::Utf8 << false << LineEnding::Lf << "x" << none;
    QTest::newRow("empty") << QByteArray() << Encoding::Utf8 << false << LineEnding::Lf << "" << none;
    // The byte 0xE9 is not valid UTF-8, so the whole file is read as Latin-1; the CRLF ending is
    // still detected and turned into line feeds.
    QTest::newRow("Latin-1 CRLF") << QByteArray("caf\xE9\r\nna\xEFve\r\n") << Encoding::Latin1 << false
                                  << LineEnding::CrLf << QStringLiteral("café\nnaïve\n") << none;
    QTest::newRow("BOM") << QByteArray("\xEF\xBB\xBF" "body {}\n") << Encoding::Utf8 << true << LineEnding::Lf
                         << "body {}\n" << none;
    // Only the first byte order mark is taken off; the second stays in the text as U+FEFF, and
    // encode with bom set writes the first back in front of it.
    QTest::newRow("second BOM is text") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx") << Encoding::Utf8 << true
                                        << LineEnding::Lf << QStringLiteral("\uFEFFx") << none;
    // When the rest is not valid UTF-8, the leading three bytes are not treated as a mark: they
    // decode as three Latin-1 characters and bom is false, so Latin-1 encoding reproduces them.
    QTest::newRow("BOM, then Latin-1") << QByteArray("\xEF\xBB\xBF" "caf\xE9") << Encoding::Latin1 << false
                                       << LineEnding::Lf << QStringLiteral("ï»¿café") << none;
    // Two-, three- and four-byte sequences all decode, the last one to a surrogate pair in the
    // QString.
    QTest::newRow("UTF-8 of every length") << QByteArray("\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\n")
                                           << Encoding::Utf8 << false << LineEnding::Lf
                                           << QStringLiteral("é € \U0001F600\n") << none;
    QTest::newRow("no-break space UTF-8") << QByteArray("a\xC2\xA0" "b") << Encoding::Utf8 << false
                                          << LineEnding::Lf << QStringLiteral("a\u00A0b") << none;
    // The same character as in the row above comes from a single byte here, because the file as a
    // whole is read as Latin-1.
    QTest::newRow("no-break space Latin-1") << QByteArray("a\xA0" "b") << Encoding::Latin1 << false
                                            << LineEnding::Lf << QStringLiteral("a\u00A0b") << none;
    QTest::newRow("tabs kept") << QByteArray("\tx {\t}\n") << Encoding::Utf8 << false << LineEnding::Lf
                               << "\tx {\t}\n" << none;
    QTest::newRow("invalid trailing byte") << QByteArray("caf\xE9") << Encoding::Latin1 << false
                                           << LineEnding::Lf << QStringLiteral("café") << none;
    // A multi-byte sequence cut off at the end of the data counts as invalid UTF-8, so the file
    // falls back to Latin-1 rather than dropping the last byte.
    QTest::newRow("truncated sequence at the end")
        << QByteArray("caf\xC3") << Encoding::Latin1 << false << LineEnding::Lf << QStringLiteral("caf\u00C3")
        << none;
    // A UTF-8 encoded surrogate is rejected like any invalid sequence, giving three Latin-1
    // characters.
    QTest::newRow("encoded surrogate") << QByteArray("a\xED\xA0\x80") << Encoding::Latin1 << false
                                       << LineEnding::Lf << QStringLiteral("a\u00ED\u00A0\u0080") << none;
    // Mixed endings are all normalised to line feeds and the format falls back to Lf. The notice
    // makes exact false, so no round trip is tried, because the bytes could not come back
    // unchanged.
    QTest::newRow("mixed LF and CRLF") << QByteArray("a\nb\r\n") << Encoding::Utf8 << false << LineEnding::Lf
                                       << "a\nb\n" << TextFileCodec::mixedLineEndingsNotice();
    // The first ending here is CRLF, yet a single lone CR is enough to report mixed endings and
    // choose Lf.
    QTest::newRow("lone CR in CRLF") << QByteArray("a\r\nb\rc\r\n") << Encoding::Utf8 << false
                                     << LineEnding::Lf << "a\nb\nc\n" << TextFileCodec::mixedLineEndingsNotice();
    // The separator stays in the text, but encode turns U+2028 and U+2029 into line endings, so
    // such a file cannot round-trip and is flagged with its own notice.
    QTest::newRow("U+2028") << QByteArray("a\xE2\x80\xA8" "b\n") << Encoding::Utf8 << false << LineEnding::Lf
                            << QStringLiteral("a\u2028b\n") << TextFileCodec::separatorNotice();
    QTest::newRow("U+2029") << QByteArray("a\xE2\x80\xA9" "b") << Encoding::Utf8 << false << LineEnding::Lf
                            << QStringLiteral("a\u2029b") << TextFileCodec::separatorNotice();
}

void TestTextCodec::decodeAndRoundTrip()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Encoding, encoding);
    QFETCH(bool, bom);
    QFETCH(LineEnding, lineEnding);
    QFETCH(QString, text);
    QFETCH(QString, notice);

    const DecodedText decoded = TextFileCodec::decode(bytes);
    QCOMPARE(decoded.text, text);
    QCOMPARE(decoded.format.encoding, encoding);
    QCOMPARE(decoded.format.byteOrderMark, bom);
    QCOMPARE(decoded.format.lineEnding, lineEnding);
    QCOMPARE(decoded.notice, notice);
    // exact must agree with the notice: a row expecting no notice must also decode exactly.
    QCOMPARE(decoded.exact, notice.isEmpty());
    // Only exact decodes are re-encoded; they must give back the input byte for byte, with the BOM
    // and the line ending restored from the format.
    if (decoded.exact) {
        const EncodedText encoded = TextFileCodec::encode(decoded.text, decoded.format);
        QVERIFY(encoded.ok());
        QCOMPARE(encoded.bytes, bytes);
    }
}

void TestTextCodec::encodeRefusesWhatLatin1CannotHold()
{
    TextDocumentFormat latin1;
    latin1.encoding = Encoding::Latin1;
    // The euro sign has no Latin-1 byte, so the whole encode fails.
    const EncodedText euro = TextFileCodec::encode(QStringLiteral("price: 5 €\n"), latin1);
    QVERIFY(!euro.ok());
    // A failed encode yields no partial bytes, and its error message names the character that
    // could not be encoded.
    QVERIFY(euro.bytes.isEmpty());
    QVERIFY2(euro.error.contains(QStringLiteral("€")), qPrintable(euro.error));

    // The last character Latin-1 holds still goes through, as its one byte.
    const EncodedText y = TextFileCodec::encode(QStringLiteral("\u00FF"), latin1);
    QVERIFY(y.ok());
    QCOMPARE(y.bytes, QByteArray("\xFF"));
}

void TestTextCodec::encodeTurnsEditorBreaksIntoTheFileLineEnding()
{
    // What the editor's document hands over: blocks separated by U+2029, and U+2028
    // where the user pressed Shift+Return.
    const QString raw = QStringLiteral("a\u2029b\u2028c\u2029");
    TextDocumentFormat format;
    format.lineEnding = LineEnding::CrLf;
    // Block separators and line separators both become the format's ending, here CRLF.
    QCOMPARE(TextFileCodec::encode(raw, format).bytes, QByteArray("a\r\nb\r\nc\r\n"));
    format.lineEnding = LineEnding::Cr;
    format.byteOrderMark = true;
    // With bom set, the three mark bytes come first; the encoding stays UTF-8, so only the ending
    // changes to CR.
    QCOMPARE(TextFileCodec::encode(raw, format).bytes, QByteArray("\xEF\xBB\xBF" "a\rb\rc\r"));
    format = TextDocumentFormat();
    // A default format is UTF-8 with Lf and no mark, so é becomes its two UTF-8 bytes and the
    // separator a single line feed.
    QCOMPARE(TextFileCodec::encode(QStringLiteral("é\u2029"), format).bytes, QByteArray("\xC3\xA9\n"));
    // Half a surrogate pair has no UTF-8 form: refused, not written as something else.
    const EncodedText broken = TextFileCodec::encode(QString(QChar(0xD83D)) + QStringLiteral("x"), format);
    QVERIFY(!broken.ok());
    QVERIFY(broken.bytes.isEmpty());
}

void TestTextCodec::encodeLongMixedTextLikeQtDoes()
{
    // Long texts with breaks and wide characters at every offset, so plain runs start and
    // end anywhere; Qt's own conversion after replacing the breaks is the reference.
    const QList<QString> pieces = {QStringLiteral("a"),      QStringLiteral("body { margin: 0 }"),
                                   QStringLiteral("\n"),     QStringLiteral("\u2029"),
                                   QStringLiteral("\u2028"), QStringLiteral("\u00E9"),
                                   QStringLiteral("\u20AC"), QStringLiteral("\U0001F600"),
                                   QStringLiteral("\u00FF")};
    const QList<QPair<LineEnding, QString>> endings = {{LineEnding::Lf, QStringLiteral("\n")},
                                                       {LineEnding::CrLf, QStringLiteral("\r\n")},
                                                       {LineEnding::Cr, QStringLiteral("\r")}};
    // A small linear congruential generator with a fixed seed, so every run builds the same 300
    // texts and a failure can be reproduced.
    quint32 seed = 7;
    auto next = [&seed](quint32 bound) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % bound;
    };
    // Every third round uses Latin-1, and the target length is 1 + round % 70 characters, so texts
    // range from 1 to 70 characters. Multi-character pieces may overshoot the target.
    for (int round = 0; round < 300; ++round) {
        const bool latin1 = round % 3 == 0;
        QString text;
        while (text.size() < 1 + round % 70) {
            const QString piece = pieces.at(next(quint32(pieces.size())));
            const char16_t first = piece.at(0).unicode();
            // Latin-1 rounds skip pieces whose first code unit is above 0xFF, which drops the euro
            // sign and the emoji (its first unit is a high surrogate). The two separators are let
            // through because they become line breaks.
            if (!latin1 || first <= 0xFF || first == 0x2028 || first == 0x2029)
                text += piece;
        }
        for (const auto &[ending, breakText] : endings) {
            TextDocumentFormat format;
            format.encoding = latin1 ? Encoding::Latin1 : Encoding::Utf8;
            format.lineEnding = ending;
            QString expected = text;
            // The reference replaces every line feed, U+2028 and U+2029 with the ending, then
            // converts with QString::toLatin1 or toUtf8. Encode must match this byte for byte.
            expected.replace(QRegularExpression(QStringLiteral("[\n\u2028\u2029]")), breakText);
            const EncodedText encoded = TextFileCodec::encode(text, format);
            QVERIFY2(encoded.ok(), qPrintable(encoded.error));
            QCOMPARE(encoded.bytes, latin1 ? expected.toLatin1() : expected.toUtf8());
        }
    }
}

void TestTextCodec::readAndWriteFailuresAreReported()
{
    QTemporaryDir dir;
    QByteArray bytes = "unchanged";
    QString error;

    // A folder path cannot be read as a file; the call fails and fills in an error message.
    QVERIFY(!TextFileIO::readWhole(dir.path(), &bytes, &error));
    QVERIFY(!error.isEmpty());
    // A FIFO would block a plain read for ever.
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The read must fail instead of blocking, and it must leave the caller's buffer untouched, as
    // the next check shows.
    QVERIFY(!TextFileIO::readWhole(fifo, &bytes, &error));
    QCOMPARE(bytes, QByteArray("unchanged"));

    error.clear();
    // writeWhole does not create the absent "gone" folder; it reports an error instead.
    QVERIFY(!TextFileIO::writeWhole(dir.filePath(QStringLiteral("gone/styles.css")), "x", &error));
    QVERIFY(!error.isEmpty());
    error.clear();
    // A path that names an existing folder cannot be replaced by a file.
    QVERIFY(!TextFileIO::writeWhole(dir.path(), "x", &error));
    QVERIFY(!error.isEmpty());

    const QString file = Fixtures::writeFile(dir.path(), QStringLiteral("styles.css"), "old");
    // The error argument may be left out. The bytes go to disk as given, so the CRLF is kept.
    QVERIFY(TextFileIO::writeWhole(file, "new\r\n"));
    QVERIFY(TextFileIO::readWhole(file, &bytes));
    QCOMPARE(bytes, QByteArray("new\r\n"));
}

// The codec and the file I/O need no widgets, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TestTextCodec)
#include "tst_textcodec.moc"
