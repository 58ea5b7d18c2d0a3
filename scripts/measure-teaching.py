#!/usr/bin/env python3
"""Measures how fast a player teaches the program a browser font it does not know.

    scripts/measure-teaching.py --build build/default --teach <frames> --score <frames>
        --work <folder> [--steps 5,10,20]

<frames> are folders of recorded screens (replica/record.mjs, with --puzzle-font for
the font to teach). The teaching screens are met in the order of their names, as a
player meets screens in a game: a screen whose puzzle text holds a glyph the program
does not know (read with "." in it) is one the program keeps, and the player types its
text; it is learned into the player's glyph file at once (zandrel-learn-glyphs
--player), so that later screens are read with it. Screens the program reads whole are
passed by. After 0 typed texts and after each step, every scoring screen is read with
zandrel-inspect --reading --truth and counted as correct, wrong (a wrong answer would
be clicked) or unanswered. Prints one JSON line per step.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys


def frames(folder):
    return sorted(os.path.join(folder, f) for f in os.listdir(folder) if f.endswith('.json'))


def window_of(truth_path):
    with open(truth_path) as f:
        truth = json.load(f)
    return os.path.join(os.path.dirname(truth_path), truth['files']['window'])


def inspect(build, truth_path, glyphs):
    cmd = [os.path.join(build, 'tools/inspect/zandrel-inspect'), window_of(truth_path), '--reading', '--truth', truth_path]
    if glyphs and os.path.exists(glyphs):
        cmd += ['--player-glyphs', glyphs]
    out = subprocess.run(cmd, capture_output=True, text=True)
    if out.returncode != 0:
        return {'verdict': 'error', 'why': out.stderr.strip()}, ''
    j = json.loads(out.stdout)
    reading = j.get('reading') or {}
    return j.get('judgement') or {}, reading.get('text', '')


def classify(verdict):
    if verdict.get('verdict') == 'correct':
        return 'correct'
    why = verdict.get('why', '')
    if why in ('no solution to click', 'presses no control'):
        return 'unanswered'
    return 'wrong'


def score(build, folder, glyphs, show_unanswered=False):
    tally = {'correct': 0, 'wrong': 0, 'unanswered': 0}
    wrong = []
    for t in frames(folder):
        verdict, text = inspect(build, t, glyphs)
        kind = classify(verdict)
        tally[kind] += 1
        if show_unanswered and kind == 'unanswered':
            print(f'  unanswered {os.path.basename(t)}: {text}', file=sys.stderr)
        if kind == 'wrong':
            wrong.append((os.path.basename(t), text, verdict.get('why', '')))
    return tally, wrong


def teach(build, truth_path, glyphs, work):
    one = os.path.join(work, 'one')
    shutil.rmtree(one, ignore_errors=True)
    os.makedirs(one)
    shutil.copy(truth_path, one)
    shutil.copy(window_of(truth_path), one)
    learn_work = os.path.join(work, 'learn')
    os.makedirs(learn_work, mode=0o700, exist_ok=True)
    cmd = [os.path.join(build, 'tools/learn-glyphs/zandrel-learn-glyphs'), '--player', '--frames', one,
           '--glyphs', glyphs, '--work', learn_work]
    subprocess.run(cmd, capture_output=True, text=True)


def main():
    a = argparse.ArgumentParser()
    a.add_argument('--build', required=True)
    a.add_argument('--teach', required=True)
    a.add_argument('--score', required=True)
    a.add_argument('--work', required=True)
    a.add_argument('--steps', default='5,10,20')
    a.add_argument('--label', default='')
    a.add_argument('--show-unanswered', action='store_true')
    args = a.parse_args()
    steps = [int(s) for s in args.steps.split(',')]
    os.makedirs(args.work, exist_ok=True)
    glyphs = os.path.join(args.work, 'Glyphs.txt')
    if os.path.exists(glyphs):
        os.remove(glyphs)

    def report(typed, met):
        tally, wrong = score(args.build, args.score, glyphs, args.show_unanswered)
        entries = 0
        if os.path.exists(glyphs):
            with open(glyphs) as f:
                entries = sum(1 for line in f if line[:1].isdigit())
        if os.path.exists(glyphs):
            shutil.copy(glyphs, os.path.join(args.work, f'Glyphs-{typed}.txt'))
        print(json.dumps({'font': args.label, 'typed': typed, 'met': met, 'entries': entries, **tally,
                          'wrongScreens': wrong}), flush=True)

    report(0, 0)
    typed = met = 0
    for t in frames(args.teach):
        if typed >= steps[-1]:
            break
        met += 1
        _, text = inspect(args.build, t, glyphs)
        if '.' not in text:
            continue
        teach(args.build, t, glyphs, args.work)
        typed += 1
        if typed in steps:
            report(typed, met)
    if typed < steps[-1] and typed not in steps:
        # The teaching screens ran out of unknown glyphs: what the player has typed is all
        # a player meeting these screens would have typed.
        report(typed, met)


if __name__ == '__main__':
    sys.exit(main())
