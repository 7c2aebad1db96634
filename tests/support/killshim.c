/* Preloaded into a child process of the kill tests: counts the calls that change files and kills the
 * process with SIGKILL right after the N-th one, N taken from QUILLARY_KILL_AT. Only calls made while
 * the child has armed the counter count (quillary_killshim_arm), so the range covers one operation
 * and not the program's start. Without QUILLARY_KILL_AT the calls are only counted; disarming prints
 * "killshim-count <n>" to stderr so that the parent learns the range. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/sendfile.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

/* Zero until the child arms the counter; while zero, no call is counted. */
static atomic_int g_armed;
/* Never reset, so a second armed range continues from the total of the first. */
static atomic_long g_count;
/* Stays -1 without the variable; a value atol reads as zero or less also means count without
   killing. */
static long g_killAt = -1;

/* Runs as the library loads, before the child's main, so the kill point is set before any call can
   count. */
__attribute__((constructor)) static void readKillPoint(void)
{
    const char *value = getenv("QUILLARY_KILL_AT");
    if (value && *value)
        g_killAt = atol(value);
}

/* Exported so the child can bracket one operation; disarming prints the total for the parent to
   read. */
__attribute__((visibility("default"))) void quillary_killshim_arm(int armed)
{
    atomic_store(&g_armed, armed);
    if (!armed)
        fprintf(stderr, "killshim-count %ld\n", atomic_load(&g_count));
}

__attribute__((visibility("default"))) long quillary_killshim_count(void)
{
    return atomic_load(&g_count);
}

/* Counts after the real call has returned, so the N-th change has taken place when SIGKILL
   arrives: with QUILLARY_KILL_AT=3, the first two armed calls pass and the process dies right
   after the third completes. */
static void counted(void)
{
    if (!atomic_load(&g_armed))
        return;
    const long n = atomic_fetch_add(&g_count, 1) + 1;
    /* SIGKILL cannot be caught, so no destructor, buffer flush or exit handler runs afterwards. */
    if (g_killAt > 0 && n == g_killAt)
        raise(SIGKILL);
}

/* The standard streams are the child's own reporting, not file changes. */
static int isFileDescriptorOfInterest(int fd)
{
    /* Descriptors 0, 1 and 2 are the standard streams; only write and writev consult this test. */
    return fd > 2;
}

/* Looks up the next definition of the function on first use and keeps it in a static local of each
   wrapper; RTLD_NEXT skips this library, so the wrapper does not end up calling itself. */
#define REAL(name)                                                                                                     \
    static __typeof__(name) *real_##name;                                                                              \
    if (!real_##name)                                                                                                  \
        real_##name = (__typeof__(name) *)dlsym(RTLD_NEXT, #name);

ssize_t write(int fd, const void *buffer, size_t size)
{
    REAL(write);
    /* The real result is passed back unchanged, failures included; a failed call is counted all
       the same. */
    const ssize_t result = real_write(fd, buffer, size);
    if (isFileDescriptorOfInterest(fd))
        counted();
    return result;
}

ssize_t writev(int fd, const struct iovec *vector, int count)
{
    REAL(writev);
    const ssize_t result = real_writev(fd, vector, count);
    if (isFileDescriptorOfInterest(fd))
        counted();
    return result;
}

ssize_t pwrite(int fd, const void *buffer, size_t size, off_t offset)
{
    REAL(pwrite);
    const ssize_t result = real_pwrite(fd, buffer, size, offset);
    counted();
    return result;
}

ssize_t pwrite64(int fd, const void *buffer, size_t size, off64_t offset)
{
    REAL(pwrite64);
    const ssize_t result = real_pwrite64(fd, buffer, size, offset);
    counted();
    return result;
}

ssize_t pwritev(int fd, const struct iovec *vector, int count, off_t offset)
{
    REAL(pwritev);
    const ssize_t result = real_pwritev(fd, vector, count, offset);
    counted();
    return result;
}

ssize_t sendfile(int out, int in, off_t *offset, size_t count)
{
    REAL(sendfile);
    const ssize_t result = real_sendfile(out, in, offset, count);
    counted();
    return result;
}

ssize_t sendfile64(int out, int in, off64_t *offset, size_t count)
{
    REAL(sendfile64);
    const ssize_t result = real_sendfile64(out, in, offset, count);
    counted();
    return result;
}

ssize_t copy_file_range(int in, off64_t *inOffset, int out, off64_t *outOffset, size_t length, unsigned int flags)
{
    REAL(copy_file_range);
    const ssize_t result = real_copy_file_range(in, inOffset, out, outOffset, length, flags);
    counted();
    return result;
}

/* Renames, links and unlinks count whatever their paths and whatever their outcome. */
int rename(const char *from, const char *to)
{
    REAL(rename);
    const int result = real_rename(from, to);
    counted();
    return result;
}

int renameat(int fromFolder, const char *from, int toFolder, const char *to)
{
    REAL(renameat);
    const int result = real_renameat(fromFolder, from, toFolder, to);
    counted();
    return result;
}

int renameat2(int fromFolder, const char *from, int toFolder, const char *to, unsigned int flags)
{
    REAL(renameat2);
    const int result = real_renameat2(fromFolder, from, toFolder, to, flags);
    counted();
    return result;
}

int link(const char *from, const char *to)
{
    REAL(link);
    const int result = real_link(from, to);
    counted();
    return result;
}

int linkat(int fromFolder, const char *from, int toFolder, const char *to, int flags)
{
    REAL(linkat);
    const int result = real_linkat(fromFolder, from, toFolder, to, flags);
    counted();
    return result;
}

int unlink(const char *path)
{
    REAL(unlink);
    const int result = real_unlink(path);
    counted();
    return result;
}

int unlinkat(int folder, const char *path, int flags)
{
    REAL(unlinkat);
    const int result = real_unlinkat(folder, path, flags);
    counted();
    return result;
}

/* Syncs count as separate steps, so a kill point can fall after a write and before the sync that
   follows it. */
int fsync(int fd)
{
    REAL(fsync);
    const int result = real_fsync(fd);
    counted();
    return result;
}

int fdatasync(int fd)
{
    REAL(fdatasync);
    const int result = real_fdatasync(fd);
    counted();
    return result;
}

/* Truncations count too, since they change a file's length. */
int ftruncate(int fd, off_t length)
{
    REAL(ftruncate);
    const int result = real_ftruncate(fd, length);
    counted();
    return result;
}

int ftruncate64(int fd, off64_t length)
{
    REAL(ftruncate64);
    const int result = real_ftruncate64(fd, length);
    counted();
    return result;
}
