/*
 * Walks the passenger types 0 to 14 in a fixed order and, where the planet's conditions admit a
 * type, draws a head count and a fare for it. The lambdas share one FareWhy: drawFare resets it,
 * the factor helpers mark it, and push copies it out beside the offer. A count already set to 0
 * still has its fare drawn, so moving or skipping a draw changes the offers that follow.
 */
#include "game/rules/PassengerOffers.h"

#include <algorithm>


namespace game::rules {

std::vector<PassengerOffer> DrawPassengerOffers(const OfferInput& in, vx::Random& rng, std::vector<FareWhy>* why) {
  std::vector<PassengerOffer> out;
  FareWhy last;  // the latest draw and the factor put on it
  const auto drawFare = [&](int type) {
    // Clears the factor and flags left by the previous draw. A factor therefore has to be noted
    // after this call, and a redraw loses it.
    last = {};
    if (type >= 0 && static_cast<size_t>(type) < in.priceLevels.size())
      last.parts = DrawFareParts(rng, in.priceLevels[static_cast<size_t>(type)], in.unemployment, in.distance,
                                 in.satisfaction);
    return last.parts.fare;
  };
  const auto push = [&](int type, int fare, int count) {
    out.push_back({type, fare, count});
    if (!why) return;
    last.fare = fare;
    why->push_back(last);
  };
  // The fare argument is evaluated before the body runs, so drawFare's reset comes first and the
  // factor noted here survives.
  const auto factored = [&](int factor, FareWhy::Factor source, int fare) {
    last.factor = factor;
    last.source = source;
    return factor * fare;
  };
  // A bus above 50 seats raises the count bounds: type 0 goes from 10 and 40 to 40 and 70.
  const int b = in.seats <= 50 ? 0 : 30;
  const int U = in.unemployment, C = in.crime, K = in.conflict;
  const bool prison = in.prison, difficult = in.difficult;
  const auto doubled = [&](bool flag, int fare) {
    if (flag) {
      last.factor = 2;
      last.source = FareWhy::Factor::news;
    }
    return static_cast<int>((flag ? 2.0f : 1.0f) * static_cast<float>(fare));
  };
  // The usual acceptance: a fare of 0 gets one more draw (without a doubling factor).
  const auto offer = [&](int type, int count, int fare) {
    // The redraw happens even when the count is 0. Where the fare must be 0, as at unemployment
    // 20, the second draw gives 0 too and the offer is dropped.
    if (fare == 0) {
      fare = drawFare(type);
      last.redrawn = true;
    }
    if (count >= 1 && fare >= 1) push(type, fare, count);
  };
  if (K <= 2 && !difficult) {
    int count = rng.Range(b + 10, b + 40);
    if (rng.Range(0, 3) == 1) count = 0;
    offer(0, count, drawFare(0));
  }
  if (K <= 7) {
    int count = in.extraSoccerWorldcup ? rng.Range(b + 30, b + 100) : rng.Range(b + 10, b + 50);
    const int fare = doubled(in.extraSoccerWorldcup, drawFare(1));
    if (rng.Range(0, 4) != 1) count = 0;
    offer(1, count, fare);
  }
  if (K <= 5 && !difficult) {
    int count = rng.Range(b + 3, b + 12);
    if (rng.Range(0, 3) == 0) count = 0;
    offer(2, count, drawFare(2));
  }
  if (K <= 5 && !difficult) {
    int count = rng.Range(3, 12);
    if (rng.Range(0, 3) == 1) count = 0;
    offer(3, count, drawFare(3));
  }
  if (K <= 8 && !difficult) {
    int count = std::max(0, rng.Range(b + 12, b + 60) - K / 2);
    // The draw stands left of the flag, so it is taken with or without the news; the flag only
    // keeps the count from being zeroed.
    if (rng.Range(0, 5) == 1 && !in.extraTourism) count = 0;
    offer(4, count, doubled(in.extraTourism, drawFare(4)));
  }
  if (K <= 10) {
    int count = rng.Range(b + 2, b + 14);
    // Halves and drops the fraction: 7 becomes 3.
    if (difficult) count = static_cast<int>(static_cast<float>(count) * 0.5f);
    int fare = drawFare(5);
    if (fare == 0) {
      fare = kFallbackFare;  // instead of a second draw
      last.fallback = true;
    }
    // Negative fares, possible above unemployment 20, get no fallback and are dropped here.
    if (count >= 1 && fare >= 1) push(5, fare, count);
  }
  if (K <= 10 && C >= 6) {
    int count = 1;
    if (rng.Range(0, 4) != 1) count = 0;
    // Whole-number division: crime 7 gives factor 3. The crime check above keeps it at 3 or more.
    offer(6, count, factored(C / 2, FareWhy::Factor::crime, drawFare(6)));
  }
  if (K <= 10 && C >= 6) {
    int count = rng.Range(1, 4);
    if (rng.Range(0, 4) != 1) count = 0;
    offer(7, count, factored(C / 3, FareWhy::Factor::crime, drawFare(7)));
  }
  if (K <= 10) {
    int count = rng.Range(b / 2 + 5, b / 2 + 16);
    if (rng.Range(0, 6) != 1) count = 0;
    offer(8, count, drawFare(8));
  }
  if (K <= 5 && U <= 4 && !prison) {
    int count = rng.Range(b / 10 + 1, b / 10 + 4);
    if (rng.Range(0, 4) != 2 && !in.extraZooAnimals) count = 0;
    offer(9, count, doubled(in.extraZooAnimals, drawFare(9)));
  }
  // Commuters and business travellers are offered whatever their fare.
  if (K <= 8) {
    int count = rng.Range(b / 2 + 10, b / 2 + 20);
    if (rng.Range(0, 3) != 1) count = 0;
    const int fare = drawFare(10);
    if (count >= 1) push(10, fare, count);
  }
  if (U < 5 && !prison) {
    // Unemployment lowers both bounds: at 4 with a small bus they are 11 and 36.
    int count = rng.Range(b / 2 + 15 - U, b / 2 + 40 - U);
    if (rng.Range(0, 3) != 1) count = 0;
    const int fare = drawFare(11);
    if (count >= 1) push(11, fare, count);
  }
  if (K > 5) {
    // Each conflict point lifts the upper bound by 2: conflict 8 with a large bus gives bounds 25
    // and 51.
    int count = rng.Range(b / 2 + 10, b / 2 + 20 + 2 * K);
    if (rng.Range(0, 3) != 1 && !in.extraMercanaryTransp) count = 0;
    offer(12, count, doubled(in.extraMercanaryTransp, drawFare(12)));
  }
  if (K <= 8 && !prison) {
    int count = 1;
    if (rng.Range(0, 3) != 1) count = 0;
    offer(13, count, drawFare(13));
  }
  if (K <= 10 && prison) offer(14, rng.Range(b / 2 + 5, b / 2 + 30), drawFare(14));
  return out;
}

}  // namespace game::rules
