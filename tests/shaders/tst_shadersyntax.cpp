// Every shipped shader, in every variant its switches allow, goes through the Khronos reference
// compiler, so that a shader that no driver would accept cannot ship. GLSL stages are linked
// together, which also checks that their interfaces match; HLSL is compiled to SPIR-V.

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Runs glslangValidator once for each row of a table and judges every row by its exit status and
// output. Before the table is built, initTestCase writes an HLSL wrapper into a temporary folder;
// compiles_data then writes the broken copies there and lists the arguments, and compiles starts
// one process per row. The folder belongs to the test object, so the paths stored in the table
// stay valid until the last row has run.
const QString shaderDir = QStringLiteral(TINTWERK_SHADER_DIR);
const QString validator = QStringLiteral(TINTWERK_GLSLANG_VALIDATOR);
const QString flipRows = QStringLiteral("-DPALETTE_FIRST_ROW_AT_BOTTOM=1");

QString shader(const QString& name)
{
    return shaderDir + QLatin1Char('/') + name;
}

} // namespace

class TestShaderSyntax : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void compiles_data();
    void compiles();

private:
    // A copy of a shipped shader without the semicolon that ends the statement beginning with
    // `statement`, to show that the compiler run here does reject a broken file.
    QString brokenCopy(const QString& name, const QString& statement);

    // Holds the wrapper, the broken copies and the SPIR-V output, and is removed with them when
    // the test object is destroyed.
    QTemporaryDir folder;
};

void TestShaderSyntax::initTestCase()
{
    QVERIFY(folder.isValid());
    // A failure here makes Qt Test skip the rows, so a missing compiler is reported once with this
    // hint and not as a start error in each row.
    QVERIFY2(QFileInfo(validator).isExecutable(), "glslangValidator was not found when the build was "
                                                  "configured; install glslang-tools (scripts/deps.sh test)");

    // How a Unity pass or another HLSL shader uses the function on its own textures: with a lone
    // palette (frag), and with a block of an atlas from a property of its own (fragAtlas).
    QFile wrapper(folder.filePath(QStringLiteral("including.hlsl")));
    QVERIFY(wrapper.open(QIODevice::WriteOnly));
    // The wrapper lies outside the shader folder, so its include is found only through the -I
    // argument in compiles_data. The file is flushed and closed when this function returns, before
    // a compiler reads it.
    wrapper.write("#define PALETTE_SWAP_FUNCTION_ONLY\n"
                  "#include \"palette_swap.hlsl\"\n"
                  "Texture2D<float4> _IndexTex;\n"
                  "Texture2D<float4> _PaletteTex;\n"
                  "float4 _PaletteBlock;\n"
                  "float4 frag(float4 position : SV_Position, float2 uv : TEXCOORD0) : SV_Target\n"
                  "{\n"
                  "    return PaletteSwap(_IndexTex, _PaletteTex, uv);\n"
                  "}\n"
                  "float4 fragAtlas(float4 position : SV_Position, float2 uv : TEXCOORD0) : SV_Target\n"
                  "{\n"
                  "    return PaletteSwap(_IndexTex, _PaletteTex, int2(_PaletteBlock.xy), "
                  "int2(_PaletteBlock.zw), uv);\n"
                  "}\n");
}

// Returns an empty string when the file can't be read or written or the statement isn't found; the
// caller must check for that. The prefix goes in front of the name so that the extension survives,
// from which the compiler tells the stage of a GLSL file.
QString TestShaderSyntax::brokenCopy(const QString& name, const QString& statement)
{
    QFile original(shader(name));
    if (!original.open(QIODevice::ReadOnly))
        return QString();
    QString text = QString::fromUtf8(original.readAll());
    // Takes the first semicolon after the start of the statement: "int index = a; b;" becomes "int
    // index = a b;". For a missing statement the inner search gives -1, which makes the outer one
    // start at the last character, so the next line has to test for the statement itself.
    const int semicolon = text.indexOf(QLatin1Char(';'), text.indexOf(statement));
    if (!text.contains(statement) || semicolon < 0)
        return QString();
    text.remove(semicolon, 1);
    const QString path = folder.filePath(QStringLiteral("broken_") + name);
    QFile copy(path);
    if (!copy.open(QIODevice::WriteOnly))
        return QString();
    copy.write(text.toUtf8());
    return path;
}

void TestShaderSyntax::compiles_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("valid");

    // The HLSL rows share this output file; they run one after another and nothing reads the
    // result.
    const QString spirv = folder.filePath(QStringLiteral("out.spv"));
    // A lone -D selects HLSL input, and -S names the stage because the .hlsl extension doesn't.
    // The list ends in -e, so whatever a row appends first is taken as the entry point, as in
    // "main", flipRows, file.
    const QStringList hlsl = {QStringLiteral("-D"),
                              QStringLiteral("-V"),
                              QStringLiteral("-S"),
                              QStringLiteral("frag"),
                              QStringLiteral("-o"),
                              spirv,
                              QStringLiteral("-I") + shaderDir,
                              QStringLiteral("-e")};

    for (const QString& version : {QStringLiteral("330"), QStringLiteral("300es")}) {
        const QStringList stages = {shader(QStringLiteral("palette_swap_%1.vert").arg(version)),
                                    shader(QStringLiteral("palette_swap_%1.frag").arg(version))};
        // With -l the vertex and fragment shader of one version are linked in a single run.
        QTest::newRow(qPrintable(QStringLiteral("GLSL %1").arg(version)))
            << (QStringList(QStringLiteral("-l")) + stages) << true;
        QTest::newRow(qPrintable(QStringLiteral("GLSL %1, palette rows bottom-up").arg(version)))
            << (QStringList{QStringLiteral("-l"), flipRows} + stages) << true;
    }
    QTest::newRow("HLSL pixel shader")
        << (hlsl + QStringList{QStringLiteral("main"), shader(QStringLiteral("palette_swap.hlsl"))}) << true;
    QTest::newRow("HLSL pixel shader, palette rows bottom-up")
        << (hlsl + QStringList{QStringLiteral("main"), flipRows, shader(QStringLiteral("palette_swap.hlsl"))})
        << true;
    QTest::newRow("HLSL function included by another shader")
        << (hlsl + QStringList{QStringLiteral("frag"), folder.filePath(QStringLiteral("including.hlsl"))})
        << true;
    QTest::newRow("HLSL function with an atlas block, included by another shader")
        << (hlsl +
            QStringList{QStringLiteral("fragAtlas"), folder.filePath(QStringLiteral("including.hlsl"))})
        << true;

    const QString brokenGlsl =
        brokenCopy(QStringLiteral("palette_swap_330.frag"), QStringLiteral("int index = "));
    const QString brokenHlsl =
        brokenCopy(QStringLiteral("palette_swap.hlsl"), QStringLiteral("return color"));
    // An empty path could also make the compiler fail, and the rows below would then pass without
    // a broken shader having been compiled.
    QVERIFY(!brokenGlsl.isEmpty() && !brokenHlsl.isEmpty());
    // The vertex shader is the shipped one, so the missing semicolon is the only difference from
    // the valid GLSL 330 row.
    QTest::newRow("GLSL 330 with a semicolon missing")
        << QStringList{QStringLiteral("-l"), shader(QStringLiteral("palette_swap_330.vert")), brokenGlsl}
        << false;
    QTest::newRow("HLSL with a semicolon missing")
        << (hlsl + QStringList{QStringLiteral("main"), brokenHlsl}) << false;
}

void TestShaderSyntax::compiles()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, valid);
    QProcess compiler;
    // Errors are looked for in the output below, whichever of the two streams the compiler writes
    // them to.
    compiler.setProcessChannelMode(QProcess::MergedChannels);
    compiler.start(validator, arguments);
    // False both when the program can't be started and when it runs longer than 60 seconds.
    QVERIFY2(compiler.waitForFinished(60000), qPrintable(compiler.errorString()));
    const QString output = QString::fromLocal8Bit(compiler.readAll());
    // The exit code means something only after a normal exit, and a crash must not count as a
    // rejected shader.
    QVERIFY2(compiler.exitStatus() == QProcess::NormalExit, qPrintable(output));
    // A broken shader needs the word ERROR as well as a non-zero code, so that a failure without a
    // reported error doesn't pass as a rejection.
    if (valid)
        QVERIFY2(compiler.exitCode() == 0, qPrintable(output));
    else
        QVERIFY2(compiler.exitCode() != 0 && output.contains(QLatin1String("ERROR")), qPrintable(output));
}

QTEST_GUILESS_MAIN(TestShaderSyntax)

#include "tst_shadersyntax.moc"
