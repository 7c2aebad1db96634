#pragma once

#include <QString>

// The operating-system description that opens every error and suggestion report:
// "<system> <name> Version <major>.<minor> Build <build> <extra>".
namespace OsVersionText {

enum class Family { Win9x, WinNT, Other };

// The Windows description from the platform family, version, build and service-pack text. The
// service-pack text is shown for the NT family only; an unknown combination leaves the name empty.
QString windowsText(Family family, int major, int minor, int build, const QString &servicePack);

// The Linux description in the same shape: the distribution's PRETTY_NAME from an os-release text
// (NAME when it lacks one, "Linux" when it has neither), the kernel's major and minor version and
// its patch level as the build, and the full kernel release as the extra text.
QString linuxText(const QString &osRelease, const QString &kernelRelease);

// The description of the system this program runs on.
QString current();

} // namespace OsVersionText

// The report dialog's name for the description of the running system.
inline QString GetOSVersionText()
{
    return OsVersionText::current();
}
