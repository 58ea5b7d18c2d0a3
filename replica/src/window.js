// Browser-like window layouts of the recordings. A window coordinate is
// a page coordinate plus `page` (the page area's place in the window).
//   normal:    the window of a browser whose page area was resized to
//              848 x 600 (1-pixel border, 40-row tab strip, 38-row toolbar,
//              1-row separator): 850 x 681, page at (1, 80).
//   maximised: a maximised window on a 1366 x 768 screen (no border):
//              page area 1366 x 689 at (0, 79); the site header spans the
//              width and the game board is centred in it.
export const WINDOW_LAYOUTS = {
  normal: { width: 850, height: 681, border: 1, tabs: 40, toolbar: 38, page: { x: 1, y: 80, width: 848, height: 600 } },
  maximised: { width: 1366, height: 768, border: 0, tabs: 40, toolbar: 38, page: { x: 0, y: 79, width: 1366, height: 689 } },
};
