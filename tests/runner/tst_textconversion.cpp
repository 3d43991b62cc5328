/*
 * Fixes the rules of the UTF-16 to UTF-8 conversion and of the argument list built with it. The
 * conversion is all or nothing: one unpaired surrogate empties the whole result. It also reads no
 * more than 32767 units. The argument tests supply their texts through FakeProcess and expect the
 * program's own name to be dropped.
 */
#include "fakeports.h"
#include "runner/textconversion.h"

#include <QtTest>

using Bytes = std::string;
// QtTest keeps column values in QVariant, which needs these standard string types declared as
// metatypes.
Q_DECLARE_METATYPE(std::u16string)
Q_DECLARE_METATYPE(std::string)

class TestTextConversion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void convertsUtf16_data()
    {
        QTest::addColumn<std::u16string>("text");
        QTest::addColumn<std::string>("utf8");

        QTest::newRow("ascii") << std::u16string(u"--flag") << Bytes("--flag");
        QTest::newRow("umlaut") << std::u16string(u"ärger") << Bytes("\xC3\xA4rger");
        // The literal is split so that the digit 5 is not read as part of the hexadecimal escape
        // before it.
        QTest::newRow("three-byte rupee sign") << std::u16string(u"₹5") << Bytes("\xE2\x82\xB9" "5");
        // U+1F600 takes two UTF-16 units, D83D and DE00, but becomes one sequence of four bytes.
        QTest::newRow("surrogate pair") << std::u16string(u"\U0001F600") << Bytes("\xF0\x9F\x98\x80");
        QTest::newRow("empty") << std::u16string() << Bytes();
        // The valid letters around the bad unit are lost too; no partial text or replacement
        // character is given.
        QTest::newRow("unpaired high surrogate") << std::u16string({u'a', char16_t(0xD83D), u'b'}) << Bytes();
        QTest::newRow("high surrogate at the end") << std::u16string({u'a', char16_t(0xD83D)}) << Bytes();
        QTest::newRow("unpaired low surrogate") << std::u16string({char16_t(0xDE00), u'a'}) << Bytes();
    }

    void convertsUtf16()
    {
        QFETCH(std::u16string, text);
        QFETCH(std::string, utf8);
        QCOMPARE(toUtf8(text.c_str()), utf8);
    }

    void nullGivesEmptyText()
    {
        QCOMPARE(toUtf8(nullptr), std::string());
    }

    void convertsOnlyTheFirst32767Units()
    {
        const std::u16string longText(40000, u'x');
        QCOMPARE(toUtf8(longText.c_str()), std::string(32767, 'x'));

        // Exactly at the cap nothing may be cut, which guards against being off by one.
        const std::u16string exact(32767, u'y');
        QCOMPARE(toUtf8(exact.c_str()).size(), std::size_t(32767));
    }

    void capThatSplitsASurrogatePairGivesEmptyText()
    {
        // Unit 32767 is the high half of a pair whose low half lies past the cap.
        std::u16string text(32766, u'x');
        // The text now has 32768 units. Cutting after 32767 leaves a lone D83D at the end, so the
        // result is empty and not 32766 letters.
        text += u"\U0001F600";
        QCOMPARE(toUtf8(text.c_str()), std::string());
    }

    void entryPointArgumentsSkipTheProgram()
    {
        FakeProcess process;
        process.arguments = std::vector<std::u16string>{u"C:\\Apps\\Quorvane Admin.exe", u"--flag", u"ärger"};
        QCOMPARE(entryPointArguments(process), (std::vector<std::string>{"--flag", "\xC3\xA4rger"}));
    }

    void entryPointArgumentsWithoutArguments()
    {
        FakeProcess process;
        QVERIFY(entryPointArguments(process).empty());
        process.arguments = std::nullopt;
        QVERIFY(entryPointArguments(process).empty());
        // With no program name to skip, dropping the first entry must not run past the end.
        process.arguments = std::vector<std::u16string>{};
        QVERIFY(entryPointArguments(process).empty());
    }

    void unconvertibleArgumentKeepsItsPlace()
    {
        FakeProcess process;
        process.arguments = std::vector<std::u16string>{u"admin.exe", u"one", std::u16string{char16_t(0xDC00)}, u"three"};
        // The lone low surrogate turns into an empty argument instead of vanishing, so "three"
        // stays at its position.
        QCOMPARE(entryPointArguments(process), (std::vector<std::string>{"one", "", "three"}));
    }
};

QTEST_GUILESS_MAIN(TestTextConversion)
#include "tst_textconversion.moc"
