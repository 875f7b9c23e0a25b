// The one page a browser loads: it shows the station's screen as the window does (the 640-pixel
// page stretched to 4:3 and scaled to the browser, pixels kept sharp), asks for the next frame
// only after the last one came (the server answers when the screen changed, or after a while
// with "no change"), and sends the keys typed and the clicks on the screen in the order they
// came.
#include "web/site.h"

namespace web {

const char kPage[] = R"PAGE(<!doctype html>
<html lang="en"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>VEXO</title>
<style>
html, body { margin: 0; height: 100%; background: #000; overflow: hidden; }
#screen { position: absolute; inset: 0; margin: auto; width: min(100vw, 133.333vh);
          height: min(100vh, 75vw); image-rendering: pixelated; cursor: crosshair;
          outline: none; }
#note { position: absolute; left: 0; bottom: 0; color: #aaa; font: 12px monospace;
        padding: 2px 4px; }
</style></head>
<body>
<img id="screen" alt="the station's screen" tabindex="0">
<div id="note"></div>
<script>
"use strict";
const img = document.getElementById("screen");
const note = document.getElementById("note");
const pause = (ms) => new Promise((done) => setTimeout(done, ms));
let frame = 0, shown = null;

async function watch() {
  for (;;) {
    try {
      const r = await fetch("/frame?after=" + frame, { cache: "no-store" });
      if (r.status === 200) {
        const id = Number(r.headers.get("X-Vexo-Frame")) || 0;
        const url = URL.createObjectURL(await r.blob());
        await new Promise((done) => { img.onload = done; img.onerror = done; img.src = url; });
        if (shown) URL.revokeObjectURL(shown);
        shown = url;
        frame = id;
        note.textContent = "";
      } else if (r.status !== 204) {
        note.textContent = "station answers " + r.status;
        await pause(2000);
      }
    } catch (e) {
      note.textContent = "station not reached";
      await pause(2000);
    }
  }
}

// Keys and clicks go one after the other, so that they arrive as they were typed.
let queue = Promise.resolve();
function send(path, body) {
  queue = queue.then(() => fetch(path, { method: "POST", body: body,
                                         headers: { "Content-Type": "text/plain" } }))
               .then((r) => { if (!r.ok) note.textContent = "key refused: " + r.status; })
               .catch(() => { note.textContent = "station not reached"; });
}

const names = { Enter: "Enter", Escape: "Esc", Tab: "Tab", Backspace: "Backspace",
  PageUp: "PgUp", PageDown: "PgDn", Home: "Home", End: "End", ArrowUp: "Up",
  ArrowDown: "Down", ArrowLeft: "Left", ArrowRight: "Right", Insert: "Ins", Delete: "Del",
  F1: "F1", F2: "F2", F3: "F3", F4: "F4", F5: "F5", F6: "F6", F7: "F7", F8: "F8", F9: "F9",
  F10: "F10" };

document.addEventListener("keydown", (e) => {
  let key = null;
  const letter = /^[a-zA-Z]$/.test(e.key);
  if (e.ctrlKey && (e.key === "PageUp" || e.key === "PageDown")) key = "Ctrl-" + names[e.key];
  else if (e.altKey && letter) key = "Alt-" + e.key.toUpperCase();
  else if (e.ctrlKey && letter) key = "Ctrl-" + e.key.toUpperCase();
  else if (names[e.key]) key = names[e.key];
  else if (e.key.length === 1 && !e.ctrlKey && !e.metaKey && e.key >= " " && e.key <= "~")
    key = e.key;
  if (key === null) return;
  e.preventDefault();
  send("/key", key);
});

img.addEventListener("mousedown", (e) => {
  const r = img.getBoundingClientRect();
  const height = img.naturalHeight || 350;
  const x = Math.floor((e.clientX - r.left) * 640 / r.width);
  const y = Math.floor((e.clientY - r.top) * height / r.height);
  send("/click", x + " " + y + " " + (e.button === 2 ? 2 : 1));
  e.preventDefault();
  img.focus();
});
img.addEventListener("contextmenu", (e) => e.preventDefault());
img.focus();
watch();
</script>
</body></html>
)PAGE";

}  // namespace web
