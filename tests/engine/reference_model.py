#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Stand-alone model of the Trivo rules, written without the C++ core.

It plays the same self-play run as `trivo-selfplay --log` (same random
sources, same player policy, same button presses) and prints the same log,
so that the two can be diffed line by line.

Usage: reference_model.py [--seed N] [--matches M] [--target 11|16|21]
"""

import argparse
import sys

MASK64 = (1 << 64) - 1

COMPUTER = 1
PLAYER = 2

DEALS_PER_HAND = 6

SEVEN_OF_COINS_BONUS = 1.0
SWEEP_BONUS = 9999.0

PRIME_VALUE = [0, 16, 12, 13, 14, 15, 18, 21, 10, 10, 10]


class SplitMix64:
    def __init__(self, seed):
        self.state = seed & MASK64

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & MASK64
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK64
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK64
        return z ^ (z >> 31)


def card_rank(code):
    if code == 0:
        return 0
    if code % 10 == 0:
        return 10
    return code % 10


def is_coin(code):
    return 1 <= code <= 10


class Option:
    """One capture: take_slots are 1-based table slots, hand_slot 1-based."""

    __slots__ = ("rank_sum", "take_slots", "hand_slot")

    def __init__(self, rank_sum, take_slots, hand_slot):
        self.rank_sum = rank_sum
        self.take_slots = take_slots
        self.hand_slot = hand_slot

    @property
    def take_count(self):
        return len(self.take_slots)


class Game:
    def __init__(self, seed, matches, target, out):
        self.rng = SplitMix64(seed)
        self.policy = SplitMix64((seed + 1) & MASK64)
        self.matches_wanted = matches
        self.points_to_win = target
        self.out = out

        self.dealer = 0
        self.last_capturer = 0
        self.turn_order = [0, 0, 0]
        self.match_score = [0, 0, 0]
        self.hand_count = 0
        self.hand_history = []
        self.match_outcome = 0
        self.quit_requested = False
        self.match_number = 0
        self.hand_in_match = 0
        self.decided = 0

        # hand state
        self.deal_number = 0
        self.dealt = [False] * 41
        self.table = []  # packed table, list of codes (slot i = index i-1)
        self.seen_total = 0
        self.seen_by_rank = [0] * 11
        self.captured = [None, [False] * 41, [False] * 41]
        self.sweep_count = [0, 0, 0]
        self.hands = [None, [], []]
        self.cards_in_hand = 0
        self.deal_turn = 0
        self.turn_index = 0

        # per-turn search results
        self.options = []
        self.table_count = 0
        self.table_ranks = [0]
        self.hand_ranks = [0, 0, 0, 0]
        self.sweep_pending = False
        self.keep_slots = [False, False, False, False]

        self.reset_weights()

    def log(self, *parts):
        self.out.write(" ".join(str(p) for p in parts) + "\n")

    # ---- random cards -------------------------------------------------
    def draw_card(self):
        while True:
            code = self.rng.next() % 40 + 1
            if not self.dealt[code]:
                self.dealt[code] = True
                return code

    def dealer_draw(self):
        """Draws until a decisive result, as a player clicking again."""
        while True:
            p = self.rng.next() % 40 + 1
            c = self.rng.next() % 40 + 1
            while c == p:
                c = self.rng.next() % 40 + 1
            self.log("draw", p, c)
            rp, rc = card_rank(p), card_rank(c)
            if rp > rc:
                self.dealer = 1
                return
            if rc > rp:
                self.dealer = 2
                return

    # ---- weights ------------------------------------------------------
    def reset_weights(self):
        self.coin_weight = 0.1667
        self.card_count_weight = 0.0476
        self.seven_weight = 0.175
        self.six_weight = 0.05
        self.five_weight = 0.025

    def update_weights(self):
        for side in (COMPUTER, PLAYER):
            coins = sum(1 for k in range(1, 11) if self.captured[side][k])
            cards = sum(1 for k in range(1, 41) if self.captured[side][k])
            if coins >= 6:
                self.coin_weight = 0.0
            if cards >= 21:
                self.card_count_weight = 0.0

    # ---- match and hand flow ------------------------------------------
    def start_match(self):
        self.match_outcome = 0
        self.quit_requested = False
        self.match_score = [0, 0, 0]
        self.hand_count = 0
        self.hand_history = []
        self.turn_order = [0, 1, 2] if self.dealer == 2 else [0, 2, 1]
        self.match_number += 1
        self.hand_in_match = 0
        self.log("match", self.match_number, "dealer", self.dealer)
        self.start_hand()
        self.play_hand()

    def start_hand(self):
        self.deal_number = 0
        self.turn_order = [0] + [1 if v + 1 > 2 else v + 1 for v in self.turn_order[1:]]
        self.reset_weights()
        while True:
            self.dealt = [False] * 41
            self.seen_total = 0
            self.seen_by_rank = [0] * 11
            self.table = []
            self.captured = [None, [False] * 41, [False] * 41]
            self.sweep_count = [0, 0, 0]
            for _ in range(4):
                code = self.draw_card()
                self.table.append(code)
                self.seen_by_rank[card_rank(code)] += 1
                self.seen_total += 1
            if sum(1 for c in self.table if card_rank(c) == 10) < 3:
                break
        self.hand_in_match += 1
        self.log("hand", self.hand_in_match, "lead", self.turn_order[1], "table", *self.table)

    def deal_cards(self):
        self.turn_index = 1
        self.deal_turn = 1
        self.cards_in_hand = 3
        for side in (COMPUTER, PLAYER):
            self.hands[side] = [self.draw_card() for _ in range(3)]
        self.log("deal", self.deal_number + 1, *self.hands[COMPUTER], *self.hands[PLAYER])

    def play_hand(self):
        """Six deals of three play pairs; the OK button follows every computer move."""
        while True:
            self.deal_cards()
            while True:
                side = self.turn_order[self.turn_index]
                if side == PLAYER:
                    self.player_turn()
                else:
                    self.find_captures(COMPUTER)
                    self.computer_move()
                self.finish_play(side)
                if self.advance_turn():
                    break
            self.deal_number += 1
            if self.deal_number == DEALS_PER_HAND:
                return

    def advance_turn(self):
        """Passes the turn; True when the deal's three play pairs are over."""
        self.turn_index += 1
        if self.turn_index > 2:
            self.turn_index = 1
            self.deal_turn += 1
        if self.deal_turn <= 3:
            self.cards_in_hand = 4 - self.deal_turn
            return False
        return True

    def finish_play(self, side):
        self.cards_in_hand -= 1
        self.hands[side] = [c for c in self.hands[side] if c != 0]
        assert len(self.hands[side]) == self.cards_in_hand
        self.table = [c for c in self.table if c != 0]

    # ---- capture search -----------------------------------------------
    def find_captures(self, side):
        self.sweep_pending = False
        self.keep_slots = [False, False, False, False]
        hand = self.hands[side]
        self.hand_ranks = [0] + [card_rank(hand[s]) for s in range(self.cards_in_hand)]
        self.hand_ranks += [0] * (4 - len(self.hand_ranks))
        self.table_count = sum(1 for c in self.table if c > 0)
        t = [0] + [card_rank(c) for c in self.table[: self.table_count]]
        self.table_ranks = t
        n = self.table_count
        opts = []
        for h in range(1, self.cards_in_hand + 1):
            r = self.hand_ranks[h]
            singles = [i for i in range(1, n + 1) if t[i] == r]
            for i in singles:
                opts.append(Option(r, (i,), h))
            if singles:
                continue
            for i in range(1, n + 1):
                for j in range(i + 1, n + 1):
                    if t[i] + t[j] == r:
                        opts.append(Option(r, (i, j), h))
            for i in range(1, n + 1):
                for j in range(i + 1, n + 1):
                    for k in range(j + 1, n + 1):
                        if t[i] + t[j] + t[k] == r:
                            opts.append(Option(r, (i, j, k), h))
            for i in range(1, n + 1):
                for j in range(i + 1, n + 1):
                    for k in range(j + 1, n + 1):
                        for l in range(k + 1, n + 1):
                            if t[i] + t[j] + t[k] + t[l] == r:
                                opts.append(Option(r, (i, j, k, l), h))
        self.options = opts

    def is_last_play(self):
        return (
            self.turn_index == 2
            and self.cards_in_hand == 1
            and self.deal_number == DEALS_PER_HAND - 1
        )

    # ---- playing a card -----------------------------------------------
    def execute_capture(self, side, option_number, slot):
        opt = self.options[option_number - 1]
        card = self.hands[side][slot - 1]
        r = card_rank(card)
        self.seen_by_rank[r] += 1
        self.seen_total += 1
        self.last_capturer = side
        taken = [self.table[p - 1] for p in opt.take_slots]
        line = ["play", side, card, "take"] + taken
        if self.sweep_pending:
            self.sweep_count[side] += 1
            line.append("sweep")
        self.log(*line)
        self.captured[side][card] = True
        self.update_weights()
        self.hands[side][slot - 1] = 0
        leaving = set(opt.take_slots)
        for i in range(1, self.table_count + 1):
            if i in leaving:
                self.captured[side][self.table[i - 1]] = True
                self.update_weights()
                self.table[i - 1] = 0

    def discard_to_table(self, side, slot):
        card = self.hands[side][slot - 1]
        self.seen_by_rank[card_rank(card)] += 1
        self.seen_total += 1
        self.log("play", side, card, "lay")
        self.table_count += 1
        # The table is packed, so the first empty slot is at table_count.
        assert len(self.table) == self.table_count - 1
        self.table.append(card)
        self.hands[side][slot - 1] = 0

    def sweep_up_table(self):
        codes = [c for c in self.table if c != 0]
        for c in codes:
            self.captured[self.last_capturer][c] = True
        self.log("sweepup", self.last_capturer, *codes)

    # ---- the player's random policy -----------------------------------
    def player_turn(self):
        self.find_captures(PLAYER)
        plays = []
        for k in range(1, self.cards_in_hand + 1):
            mine = [n for n, o in enumerate(self.options, 1) if o.hand_slot == k]
            if mine:
                plays.extend((k, n) for n in mine)
            else:
                plays.append((k, 0))
        k, n = plays[self.policy.next() % len(plays)]
        if n:
            if self.options[n - 1].take_count == self.table_count:
                self.sweep_pending = not self.is_last_play()
            self.execute_capture(PLAYER, n, k)
        else:
            self.discard_to_table(PLAYER, k)

    # ---- the computer player ------------------------------------------
    def sweep_risk(self, rank, own1, own2, own3):
        owns = (own1, own2, own3)
        known = self.seen_by_rank[rank] + sum(1 for o in owns if o == rank)
        held = sum(1 for o in owns if o > 0)
        unseen = 40 - self.seen_total - held
        base = (4 - known) / unseen if unseen > 0 else 1.0
        if self.turn_order[1] == PLAYER:
            m = self.cards_in_hand - 1 if self.cards_in_hand != 1 else 3
        else:
            m = self.cards_in_hand
        return m * base

    def add_card_weights(self, score, card, rank):
        if card <= 10:
            score += self.coin_weight
        if rank == 7:
            score += self.seven_weight
        if rank == 6:
            score += self.six_weight
        if rank == 5:
            score += self.five_weight
        if card == 7:
            score += SEVEN_OF_COINS_BONUS
        return score

    def computer_move(self):
        side = COMPUTER
        if not self.options:
            self.computer_discard(side, self.cards_in_hand, self.keep_slots)
            return
        short = [[0, 0.0] for _ in range(6)]  # entries 1..5
        for o, opt in enumerate(self.options, 1):
            score = 0.0
            if opt.take_count == self.table_count:
                score += SWEEP_BONUS
                self.sweep_pending = not self.is_last_play()
            score += (opt.take_count + 1) * self.card_count_weight
            for t in opt.take_slots:
                score = self.add_card_weights(score, self.table[t - 1], self.table_ranks[t])
            h = opt.hand_slot
            score = self.add_card_weights(score, self.hands[side][h - 1], self.hand_ranks[h])
            if score >= short[5][1]:
                p = next(p for p in range(1, 6) if score >= short[p][1])
                short.insert(p, [o, score])
                del short[6]
        n = min(len(self.options), 5)
        own = [self.hand_ranks[s] if s <= self.cards_in_hand else 0 for s in (1, 2, 3)]
        for p in range(1, n + 1):
            o = short[p][0]
            opt = self.options[o - 1]
            taken = set(opt.take_slots)
            remaining = sum(
                self.table_ranks[i] for i in range(1, self.table_count + 1) if i not in taken
            )
            if remaining == 0 or remaining > 10:
                self.execute_capture(side, o, opt.hand_slot)
                return
            risk = self.sweep_risk(remaining, *own)
            if risk <= short[p][1]:
                self.execute_capture(side, o, opt.hand_slot)
                return
            short[p][1] -= risk
        best = -9999.0
        fallback = 0
        for p in range(1, n + 1):
            if short[p][1] > best:
                best = short[p][1]
                fallback = short[p][0]
        fb = self.options[fallback - 1]
        if self.cards_in_hand == 1:
            self.execute_capture(side, fallback, fb.hand_slot)
            return
        for s in range(1, self.cards_in_hand + 1):
            self.keep_slots[s] = self.hands[side][s - 1] == 7 or any(
                o.hand_slot == s for o in self.options
            )
        if all(self.keep_slots[s] for s in range(1, self.cards_in_hand + 1)):
            self.execute_capture(side, fallback, fb.hand_slot)
        else:
            self.computer_discard(side, self.cards_in_hand, self.keep_slots)

    def computer_discard(self, side, cards_in_hand, keep):
        free_slots = [s for s in range(1, cards_in_hand + 1) if not keep[s]]
        if len(free_slots) == 1:
            slot = free_slots[0]
        else:
            cands = [self.hands[side][s - 1] for s in free_slots]
            slot = free_slots[self.choose_discard(cands) - 1]
        self.discard_to_table(side, slot)

    def choose_discard(self, K):
        c = len(K)
        R = [card_rank(k) for k in K] + [0] * (3 - c)
        free = [True] * c

        def lowest_rank(indices):
            best, choice = 99, 0
            for k in indices:
                if R[k] < best:
                    best, choice = R[k], k
            return choice

        def settle():
            f = [k for k in range(c) if free[k]]
            if len(f) == 1:
                return f[0] + 1
            if not f:
                non_coins = [k for k in range(c) if not is_coin(K[k])]
                if non_coins:
                    return non_coins[-1] + 1
                return lowest_rank(range(c)) + 1
            return None

        if all(R[k] == R[0] for k in range(c)):
            return next(k for k in range(c) if not is_coin(K[k])) + 1
        table_sum = sum(self.table_ranks[1 : self.table_count + 1])
        risks = [None] * c
        risky = 0
        for k in range(c):
            if R[k] + table_sum <= 10:
                risks[k] = self.sweep_risk(R[k] + table_sum, R[0], R[1], R[2])
                if risks[k] > 0:
                    free[k] = False
                    risky += 1
        if risky == c:
            best, choice = 9999.0, 0
            for k in range(c):
                if risks[k] < best:
                    best, choice = risks[k], k
            return choice + 1
        d = settle()
        if d:
            return d
        for test in (
            lambda k: R[k] == 7,
            lambda k: is_coin(K[k]),
            lambda k: R[k] == 6,
        ):
            for k in range(c):
                if free[k] and test(k):
                    free[k] = False
            d = settle()
            if d:
                return d
        if self.sweep_risk(7, R[0], R[1], R[2]) > 0:
            tr = self.table_ranks
            n = self.table_count
            for k in range(c):
                if free[k] and any(tr[j] + R[k] == 7 for j in range(1, n + 1)):
                    free[k] = False
            d = settle()
            if d:
                return d
            for k in range(c):
                if free[k] and any(
                    tr[i] + tr[j] + R[k] == 7
                    for i in range(1, n + 1)
                    for j in range(i + 1, n + 1)
                ):
                    free[k] = False
            d = settle()
            if d:
                return d
        return lowest_rank([k for k in range(c) if free[k]]) + 1

    # ---- end of hand ---------------------------------------------------
    def score_hand(self):
        comp = self.captured[COMPUTER]
        pts = [0, 0, 0]
        n = sum(1 for k in range(1, 41) if comp[k])
        if n < 20:
            pts[PLAYER] += 1
        elif n >= 21:
            pts[COMPUTER] += 1
        c = sum(1 for k in range(1, 11) if comp[k])
        if c <= 4:
            pts[PLAYER] += 1
        elif c >= 6:
            pts[COMPUTER] += 1
        if comp[7]:
            pts[COMPUTER] += 1
        else:
            pts[PLAYER] += 1
        pts[COMPUTER] += self.sweep_count[COMPUTER]
        pts[PLAYER] += self.sweep_count[PLAYER]
        prime = [0, 0, 0]
        for side in (COMPUTER, PLAYER):
            for s in range(1, 5):
                best = 0
                for k in range(1, 11):
                    code = (s - 1) * 10 + k
                    if self.captured[side][code] and PRIME_VALUE[k] > best:
                        best = PRIME_VALUE[k]
                prime[side] += best
        if prime[PLAYER] > prime[COMPUTER]:
            pts[PLAYER] += 1
        elif prime[PLAYER] < prime[COMPUTER]:
            pts[COMPUTER] += 1
        self.match_score[COMPUTER] += pts[COMPUTER]
        self.match_score[PLAYER] += pts[PLAYER]
        self.hand_count += 1
        self.hand_history.append((pts[COMPUTER], pts[PLAYER]))
        self.log(
            "score", pts[COMPUTER], pts[PLAYER],
            "total", self.match_score[COMPUTER], self.match_score[PLAYER],
            "cards", n, "coins", c,
            "prime", prime[COMPUTER], prime[PLAYER],
            "sweeps", self.sweep_count[COMPUTER], self.sweep_count[PLAYER],
        )

    def decide_match_outcome(self):
        t = self.points_to_win
        c = self.match_score[COMPUTER]
        p = self.match_score[PLAYER]
        if c >= t and p >= t:
            self.match_outcome = 3 if c == p else (1 if c > p else 2)
        if self.match_outcome == 0 and p >= t:
            self.match_outcome = 2
        if self.match_outcome == 0 and c >= t:
            self.match_outcome = 1

    def score_button(self):
        """End of hand; returns False when the program ends."""
        self.sweep_up_table()
        self.score_hand()
        self.decide_match_outcome()
        if self.match_outcome != 0:
            self.log("outcome", self.match_outcome)
            if self.match_outcome in (1, 2):
                self.decided += 1
                if self.decided >= self.matches_wanted:
                    self.quit_requested = True
        if self.quit_requested:
            return False
        if self.match_outcome in (0, 3):
            self.next_hand()
        else:
            self.dealer_draw()
            self.start_match()
        return True

    def next_hand(self):
        self.start_hand()
        self.play_hand()

    def run(self):
        self.dealer_draw()
        self.start_match()
        while self.score_button():
            pass


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--matches", type=int, default=1)
    ap.add_argument("--target", type=int, default=11, choices=(11, 16, 21))
    ap.add_argument("--log", action="store_true", help="accepted for symmetry; always on")
    args = ap.parse_args(argv)
    if args.matches < 1:
        ap.error("--matches takes a number from 1 up")
    if not 0 <= args.seed < 1 << 64:
        ap.error("--seed takes a number from 0 to 18446744073709551615")
    out = sys.stdout
    Game(args.seed, args.matches, args.target, out).run()
    out.flush()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
