/*
 * Opens the surfaceless EGL display once, in the constructor, and hands out GL contexts on it
 * through makeCurrent(). A failed setup is not thrown: it leaves `display` at EGL_NO_DISPLAY and
 * the reason in `displayError`, which makeCurrent() then returns for either API. A context is
 * created on the first request for its API and its handle is kept in `contexts`, even when
 * creation failed, so creation is tried once per API. GL objects made in a context have to be
 * deleted with it current, before this object is destroyed.
 */
#pragma once

// GL contexts without a window or a display server: Mesa's surfaceless EGL platform, rendering
// into framebuffer objects only. One OpenGL ES 3.0 context and one desktop OpenGL 3.3 core
// context are made on demand and live until the object goes.

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <QString>

#include <map>

class SurfacelessGl
{
public:
    enum class Api { Gles30, DesktopCore33 };

    SurfacelessGl()
    {
        // Asked without a display, EGL lists its client extensions, which tell what platforms
        // exist before one is opened. The result is null where EGL does not support that query.
        const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        if (!clientExtensions ||
            !QString::fromLatin1(clientExtensions).contains(QLatin1String("EGL_MESA_platform_surfaceless"))) {
            displayError =
                QStringLiteral("EGL offers no surfaceless platform (EGL_MESA_platform_surfaceless)");
            return;
        }
        // An extension function need not be exported by the EGL library, so its address is looked
        // up at run time.
        const auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!getPlatformDisplay) {
            displayError = QStringLiteral("EGL lacks eglGetPlatformDisplayEXT");
            return;
        }
        display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0;
        EGLint minor = 0;
        if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
            displayError = QStringLiteral("cannot initialise the surfaceless EGL display (EGL error 0x%1)")
                               .arg(eglGetError(), 0, 16);
            // Marks the setup as failed for makeCurrent() and the destructor, which would
            // otherwise terminate a display that was never initialised.
            display = EGL_NO_DISPLAY;
        }
    }

    ~SurfacelessGl()
    {
        if (display == EGL_NO_DISPLAY)
            return;
        // A context that is still current is only marked for deletion, so it is released first.
        // The display goes last because eglDestroyContext needs it.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        for (const auto& entry : contexts)
            if (entry.second != EGL_NO_CONTEXT)
                eglDestroyContext(display, entry.second);
        eglTerminate(display);
    }

    SurfacelessGl(const SurfacelessGl&) = delete;
    SurfacelessGl& operator=(const SurfacelessGl&) = delete;

    /// Makes the context of that API current, creating it first if needed. Returns an empty
    /// string on success, else why there is no such context here.
    QString makeCurrent(Api api)
    {
        if (display == EGL_NO_DISPLAY)
            return displayError;
        auto found = contexts.find(api);
        if (found == contexts.end())
            found = contexts.emplace(api, createContext(api)).first;
        if (found->second == EGL_NO_CONTEXT)
            return QStringLiteral("cannot create an %1 context (EGL error 0x%2)")
                .arg(name(api))
                .arg(creationErrors[api], 0, 16);
        if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, found->second))
            return QStringLiteral("cannot make the %1 context current (EGL error 0x%2)")
                .arg(name(api))
                .arg(eglGetError(), 0, 16);
        return QString();
    }

    static QString name(Api api)
    {
        return api == Api::Gles30 ? QStringLiteral("OpenGL ES 3.0") : QStringLiteral("OpenGL 3.3 core");
    }

private:
    EGLContext createContext(Api api)
    {
        const bool es = api == Api::Gles30;
        if (!eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) {
            // Stored at once, since eglGetError() resets the code and later EGL calls replace it.
            // Further requests for this API report the stored code.
            creationErrors[api] = eglGetError();
            return EGL_NO_CONTEXT;
        }
        // No config: the surfaceless platform renders into framebuffer objects only.
        const EGLint esAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
        const EGLint coreAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                         3,
                                         EGL_CONTEXT_MINOR_VERSION,
                                         3,
                                         EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                         EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                         EGL_NONE};
        const EGLContext context =
            eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, es ? esAttributes : coreAttributes);
        if (context == EGL_NO_CONTEXT)
            creationErrors[api] = eglGetError();
        return context;
    }

    EGLDisplay display = EGL_NO_DISPLAY;
    QString displayError;
    // EGL_NO_CONTEXT as a value means creation failed; no entry means it has not been tried.
    std::map<Api, EGLContext> contexts;
    std::map<Api, EGLint> creationErrors;
};
