#!/usr/bin/env bash
# Screenshots of every screen of the game, drawn offscreen by the game itself, at a 9:16 phone
# (540x960) and a 9:19.5 one (1080x2340):
#   tools/screenshots.sh [OUT_DIR]      (default docs/screenshots; needs build/gallop)
# writes OUT_DIR/<width>x<height>/<screen>.png for start, run, finish, win, loss, daily,
# gift_countdown, shop, rate_box and hazard. Each run starts on a fresh data folder with a fixed
# clock.
# With pngquant installed (scripts/install-deps.sh) the pictures are quantized to stay small.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/screenshots}"
gallop=build/gallop
[ -x "$gallop" ] || { echo "screenshots: $gallop is missing; build first (make play or cmake --build build)" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# shoot SIZE NAME INPUT FRAMES FRAME:SCREEN... (INPUT: a script file, or autoplay:TARGET)
shoot() {
    local size="$1" name="$2" input="$3" frames="$4"
    shift 4
    local dir="$out/$size" args=()
    mkdir -p "$dir"
    for shot in "$@"; do args+=(--screenshot "${shot%%:*}:$dir/${shot#*:}.png"); done
    if [[ "$input" == autoplay:* ]]; then
        args+=(--autoplay "${input#autoplay:}")
    else
        args+=(--input "$input")
    fi
    "$gallop" --headless --render --screen "$size" --clock "2026-03-01 10:00:00" --frames "$frames" \
        --data-dir "$work/$size-$name" "${args[@]}" > "$work/$size-$name.log"
}

# The Main screens: the daily sign-in, the start screen once it has closed, the gift counting down
# after a claim, the shop on its second tab with wings bought and worn in the preview, the rate box.
# Clicks name their buttons, so they land on any screen size.
cat > "$work/main.txt" <<'SCRIPT'
10 click [UI]/DailyRewardPanel/Card/SignInBtn
100 click [UI]/GiftButton
200 key C down
201 key C up
260 click [UI]/ShopBtn
270 click [UI]/ShopPanel/Tab2
280 click [UI]/ShopPanel/Grid/ShopItem1
360 click [UI]/ShopPanel/CloseBtn
370 click [UI]/RateBtn
SCRIPT

# Level 1 played to a win by its shipped script, left on the end panel until its stars and coins
# have all come in. The hazard is taken 5 frames after the first mud: at 567 at the script's own
# width of 1080; at 540 the drags land on half-size pixels and the run brushes an earlier mud, at 559.
grep -v -e 'WinPanel/NextButton' -e ' quit' tests/e2e/level1_win.txt > "$work/win.txt"

for size in 540x960 1080x2340; do
    shoot "$size" main "$work/main.txt" 440 5:daily 95:start 240:gift_countdown 330:shop 430:rate_box
    hazard=$([ "$size" = 540x960 ] && echo 564 || echo 572)
    shoot "$size" win "$work/win.txt" 2327 "$hazard:hazard" 631:run 1927:finish 2317:win
    # The same level lost on the stairs by the bot, which presses "Next level" half a second after
    # the loss panel shows.
    shoot "$size" loss autoplay:lose-step2 2310 2300:loss
    if command -v pngquant > /dev/null; then
        # 98 and 99: a picture that would lose too much is kept as drawn.
        pngquant --quality 80-98 --speed 1 --strip --force --ext .png "$out/$size"/*.png ||
            { rc=$?; [ "$rc" -eq 98 ] || [ "$rc" -eq 99 ] || exit "$rc"; }
    fi
    echo "screenshots: $out/$size"
done
