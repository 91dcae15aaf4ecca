// Preloaded by the tests: read() fails with EIO once past the first 4 KB of the file named
// by the EIO_FILE environment variable, as a disc fails where its blocks are damaged. Every
// other read is left alone.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
ssize_t read(int fd, void *buffer, size_t count)
{
    static ssize_t (*real)(int, void *, size_t);
    if (!real) real = (ssize_t (*)(int, void *, size_t))dlsym(RTLD_NEXT, "read");
    const char *bad = getenv("EIO_FILE");
    char link[64], target[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, target, sizeof target - 1);
    if (bad && length > 0) {
        target[length] = '\0';
        const off_t at = lseek(fd, 0, SEEK_CUR);
        if (strcmp(target, bad) == 0 && at >= 4096) {
            errno = EIO;
            return -1;
        }
        if (strcmp(target, bad) == 0 && count > (size_t)(4096 - at)) count = 4096 - at;
    }
    return real(fd, buffer, count);
}
