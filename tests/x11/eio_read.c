// Preloaded by the tests: read() fails with EIO once past the first 4 KB of the file named
// by the EIO_FILE environment variable, as a disc fails where its blocks are damaged. Every
// other read is left alone.
//
// The C library's functions are declared here rather than taken from its headers: the Wine
// tests build this file for 32-bit Wine too (cc -m32 -nostdlib), on machines without the
// 32-bit headers. long and unsigned long are as wide as ssize_t, size_t and off_t there.
#define RTLD_NEXT ((void *)-1l)
#define SEEK_CUR 1
#define EIO 5
extern void *dlsym(void *, const char *);
extern char *getenv(const char *);
extern int snprintf(char *, unsigned long, const char *, ...);
extern long readlink(const char *, char *, unsigned long);
extern long lseek(int, long, int);
extern int strcmp(const char *, const char *);
extern int *__errno_location(void);

long read(int fd, void *buffer, unsigned long count)
{
    static long (*real)(int, void *, unsigned long);
    if (!real) real = (long (*)(int, void *, unsigned long))dlsym(RTLD_NEXT, "read");
    const char *bad = getenv("EIO_FILE");
    char link[64], target[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const long length = readlink(link, target, sizeof target - 1);
    if (bad && length > 0) {
        target[length] = '\0';
        const long at = lseek(fd, 0, SEEK_CUR);
        if (strcmp(target, bad) == 0 && at >= 4096) {
            *__errno_location() = EIO;
            return -1;
        }
        if (strcmp(target, bad) == 0 && count > (unsigned long)(4096 - at)) count = 4096 - at;
    }
    return real(fd, buffer, count);
}
