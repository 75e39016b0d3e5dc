#pragma once

// Draws an index image through the shipped palette-swap shaders into a framebuffer object and
// reads the result back, each index texel covering magnification x magnification output pixels.
// A GL context must be current while the renderer is built, used and destroyed.

#include <GLES3/gl3.h>

#include <QFile>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <vector>

class PaletteSwapRenderer
{
public:
    // How the textures are given to the shader and how large the sprite is drawn. Decoding
    // either texture as sRGB is the mistake the tests use to prove that a wrong decode cannot
    // pass unnoticed; magnifying puts fragments between texel centers, where filtered sampling
    // would blend neighbouring indexes. The block is the palette's place in an atlas; without one
    // the uniforms keep whatever the program holds, which for a program never given a block is
    // the (0, 0) of unset uniforms that a lone palette image relies on.
    struct Upload
    {
        int magnification = 1;
        bool paletteRowsBottomUp = false;
        bool indexAsSrgb = false;
        bool paletteAsSrgb = false;
        bool setBlock = false;
        QPoint blockOrigin;
        QSize blockSize;
    };

    /// Compiles the two shader files, with `defines` (lines of #define) placed after the
    /// #version line. error() tells whether that worked.
    PaletteSwapRenderer(const QString& vertexPath, const QString& fragmentPath,
                        const QByteArray& defines = QByteArray())
    {
        const GLuint vertex = compile(GL_VERTEX_SHADER, vertexPath, defines);
        const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentPath, defines);
        if (vertex && fragment) {
            program = glCreateProgram();
            glAttachShader(program, vertex);
            glAttachShader(program, fragment);
            glLinkProgram(program);
            GLint linked = GL_FALSE;
            glGetProgramiv(program, GL_LINK_STATUS, &linked);
            if (!linked)
                failure = QStringLiteral("link failed: ") + programLog();
        }
        glDeleteShader(vertex);
        glDeleteShader(fragment);
    }

    ~PaletteSwapRenderer() { glDeleteProgram(program); }

    PaletteSwapRenderer(const PaletteSwapRenderer&) = delete;
    PaletteSwapRenderer& operator=(const PaletteSwapRenderer&) = delete;

    QString error() const { return failure; }

    /// The recolored sprite as the shader draws it, in 32-bit non-premultiplied ARGB; a null
    /// image when GL reported an error (see error()).
    QImage render(const QImage& indexImage, const QImage& paletteImage)
    {
        return render(indexImage, paletteImage, Upload());
    }
    QImage render(const QImage& indexImage, const QImage& paletteImage, const Upload& upload)
    {
        const int width = indexImage.width() * upload.magnification;
        const int height = indexImage.height() * upload.magnification;
        GLuint textures[3] = {};
        glGenTextures(3, textures);
        uploadTexture(textures[0], indexImage, false, upload.indexAsSrgb);
        uploadTexture(textures[1], paletteImage, upload.paletteRowsBottomUp, upload.paletteAsSrgb);

        glBindTexture(GL_TEXTURE_2D, textures[2]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures[2], 0);
        QImage result;
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            failure = QStringLiteral("framebuffer incomplete");
        } else {
            draw(textures[0], textures[1], width, height, upload);
            result = readBack(width, height);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(3, textures);
        if (const GLenum glError = glGetError()) {
            failure = QStringLiteral("GL error 0x%1").arg(glError, 0, 16);
            return QImage();
        }
        return result;
    }

private:
    GLuint compile(GLenum stage, const QString& path, const QByteArray& defines)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            failure = QStringLiteral("cannot read %1").arg(path);
            return 0;
        }
        QByteArray source = file.readAll();
        const int versionEnd = source.indexOf('\n') + 1;
        source.insert(versionEnd, defines);
        const GLuint shader = glCreateShader(stage);
        const char* text = source.constData();
        const GLint length = GLint(source.size());
        glShaderSource(shader, 1, &text, &length);
        glCompileShader(shader);
        GLint compiled = GL_FALSE;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
        if (!compiled) {
            GLint logLength = 0;
            glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
            QByteArray log(qMax(logLength, 1), '\0');
            glGetShaderInfoLog(shader, logLength, nullptr, log.data());
            failure = QStringLiteral("%1 does not compile: %2").arg(path, QString::fromLatin1(log));
            glDeleteShader(shader);
            return 0;
        }
        return shader;
    }

    QString programLog() const
    {
        GLint logLength = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &logLength);
        QByteArray log(qMax(logLength, 1), '\0');
        glGetProgramInfoLog(program, logLength, nullptr, log.data());
        return QString::fromLatin1(log);
    }

    // The bytes go up exactly as the file holds them, transparent pixels' colors included:
    // texture row 0 is the image's top row unless bottomUp asks for the order some engines use.
    static void uploadTexture(GLuint texture, const QImage& image, bool bottomUp, bool srgb)
    {
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        std::vector<unsigned char> bytes;
        bytes.reserve(std::size_t(argb.width()) * std::size_t(argb.height()) * 4);
        for (int row = 0; row < argb.height(); ++row) {
            const auto* line =
                reinterpret_cast<const QRgb*>(argb.constScanLine(bottomUp ? argb.height() - 1 - row : row));
            for (int x = 0; x < argb.width(); ++x) {
                bytes.push_back((unsigned char)qRed(line[x]));
                bytes.push_back((unsigned char)qGreen(line[x]));
                bytes.push_back((unsigned char)qBlue(line[x]));
                bytes.push_back((unsigned char)qAlpha(line[x]));
            }
        }
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8, argb.width(), argb.height(), 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        // Without mipmaps the default minifying filter would leave the texture incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }

    // One quad over the whole framebuffer; texture coordinate (0, 0) sits at window row 0, which
    // glReadPixels returns first, so output row r is index image row r.
    void draw(GLuint indexTexture, GLuint paletteTexture, int width, int height, const Upload& upload)
    {
        static const GLfloat vertices[] = {
            -1.f, -1.f, 0.f, 0.f, 1.f, -1.f, 1.f, 0.f, -1.f, 1.f, 0.f, 1.f, 1.f, 1.f, 1.f, 1.f,
        };
        GLuint vertexArray = 0;
        GLuint buffer = 0;
        glGenVertexArrays(1, &vertexArray);
        glBindVertexArray(vertexArray);
        glGenBuffers(1, &buffer);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STATIC_DRAW);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(GLfloat), nullptr);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(GLfloat),
                              reinterpret_cast<const void*>(2 * sizeof(GLfloat)));
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);

        glUseProgram(program);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, indexTexture);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, paletteTexture);
        glUniform1i(glGetUniformLocation(program, "indexTexture"), 0);
        glUniform1i(glGetUniformLocation(program, "paletteTexture"), 1);
        if (upload.setBlock) {
            glUniform2i(glGetUniformLocation(program, "paletteOrigin"), upload.blockOrigin.x(),
                        upload.blockOrigin.y());
            glUniform2i(glGetUniformLocation(program, "paletteBlockSize"), upload.blockSize.width(),
                        upload.blockSize.height());
        }

        glViewport(0, 0, width, height);
        glDisable(GL_BLEND);
        glClearColor(0.5f, 0.25f, 0.75f, 0.5f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);

        glActiveTexture(GL_TEXTURE0);
        glDeleteBuffers(1, &buffer);
        glDeleteVertexArrays(1, &vertexArray);
    }

    static QImage readBack(int width, int height)
    {
        std::vector<unsigned char> bytes(std::size_t(width) * std::size_t(height) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        QImage image(width, height, QImage::Format_ARGB32);
        const unsigned char* pixel = bytes.data();
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x, pixel += 4)
                line[x] = qRgba(pixel[0], pixel[1], pixel[2], pixel[3]);
        }
        return image;
    }

    GLuint program = 0;
    QString failure;
};
