// The page's service worker: after one visit the game starts, plays and
// saves with no network. Every file the page needs is kept in one cache
// named after the build's content. A new build is fetched whole into its
// own cache while the old one goes on serving. Once every file is in, it
// waits for a page to say "take-over", which a page says only after its
// first frame, when it has loaded every file it will ask for; the new build
// then serves, the old cache is deleted, and the next visit gets the new
// build whole. No page is ever served files of two builds.
// A page registers it as "sw.js?lang=CODE&set=FOLDER": besides the files
// every visit needs it keeps the packs of the page's language and picture
// set only (the title's 1x ones too, which every page starts with), in a
// cache of its own (a page in another language or set installs another worker).
// (The build writes this file with its name and file lists filled in.)
const BUILD = "@BUILD@";
// The program in WebAssembly SIMD128 where the browser has it (the same
// probe as the page's), else the plain build.
const SIMD = WebAssembly.validate(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0,
  10, 10, 1, 8, 0, 65, 0, 253, 15, 253, 98, 11]));
// Every pack: its part, its language ("" for the common ones, which hold
// English's words) and its picture set's folder ("" for 1x).
const PACKS = [
  @PACKS@
];
const ASKED = new URL(self.location.href).searchParams;
const known = (field, value) => PACKS.some((pack) => pack[field] === value);
const LANGUAGE = known("lang", ASKED.get("lang")) ? ASKED.get("lang") : "";
const SET = known("set", ASKED.get("set")) ? ASKED.get("set") : "";
// A part with no pictures (the music) has no twins in the sets.
const PICTURED = new Set(PACKS.filter((pack) => pack.set !== "").map((pack) => pack.part));
const OWN_PACKS = PACKS.filter((pack) => (pack.lang === "" || pack.lang === LANGUAGE)
  && (pack.set === SET || (pack.set === "" && (pack.part === "title" || !PICTURED.has(pack.part))))).map((pack) => pack.file);
const FILES = [@COMMON@].concat(SIMD ? [@SIMD@] : [@SCALAR@], OWN_PACKS);
const PREFIX = "dressup-";
const CACHE = PREFIX + BUILD + "-" + (LANGUAGE || "en") + (SET ? "-" + SET : "");

self.addEventListener("install", (event) => {
  // Every file of one build, or the install fails and the old build goes
  // on. Each is checked with the server, never taken from the browser's HTTP
  // cache unasked; one the page has just fetched comes back as a bodiless
  // "not modified" when the server's validator still matches, so a first
  // visit downloads the game once, not twice.
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((name) => new Request(name, { cache: "no-cache" })))));
});

self.addEventListener("message", (event) => {
  if (event.data === "take-over") self.skipWaiting();
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith(PREFIX) && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page's own files come from this build's cache (the page's address may
// carry options such as ?qa); anything else goes to the network.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  const name = url.pathname.slice(scope.pathname.length) || "dressup.html";
  if (!FILES.includes(name)) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(name))
    .then((cached) => cached || fetch(request)));
});
