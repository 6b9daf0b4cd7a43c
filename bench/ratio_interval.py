"""The ratio of two medians with a bootstrap 95 % interval, for runs taken in
interleaved pairs: the pairs are drawn again with replacement, so that a
stretch of load that slowed both programs stays in one pair."""

import random
import statistics


def median_ratio(program, floor, resamples=4000, seed=19):
    """median(program) / median(floor), and the 2.5th and 97.5th percentiles
    of that ratio over `resamples` redraws of the pairs."""
    pairs = list(zip(program, floor))
    draw = random.Random(seed)
    ratios = []
    for _ in range(resamples):
        sample = draw.choices(pairs, k=len(pairs))
        ratios.append(statistics.median(p for p, _ in sample) / statistics.median(f for _, f in sample))
    ratios.sort()
    return (statistics.median(program) / statistics.median(floor), ratios[int(0.025 * resamples)],
            ratios[int(0.975 * resamples) - 1])


def text(interval):
    ratio, low, high = interval
    return f"{ratio:.3f} [{low:.3f}..{high:.3f}]"
