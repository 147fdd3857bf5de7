/* The clock of the floors: milliseconds of CLOCK_MONOTONIC. */
#ifndef VITARO_FLOOR_CLOCK_H
#define VITARO_FLOOR_CLOCK_H

#include <time.h>

static inline double nowMs(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec * 1e3 + (double)ts.tv_nsec / 1e6;
}

#endif
