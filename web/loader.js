// Downloads the game while the page shows its progress: the WebAssembly (compiled as it
// arrives) and the packed assets, counted as they arrive against their sizes, and the
// game's script once the assets are in (it unpacks them at once). The files carry their
// content's hash in their names (QUORBEL_BUILD, from web/make_site.py), so no cache can
// hand this page another build's copy.
(function() {
  const build = QUORBEL_BUILD;
  const bar = document.getElementById("progress");
  const fill = bar.firstElementChild;
  const expected = build.sizes["quorbel.wasm"] + build.sizes["quorbel.data"];
  let received = 0;
  bar.setAttribute("aria-valuemax", String(expected));
  function count(bytes) {
    received += bytes;
    bar.setAttribute("aria-valuenow", String(received));
    fill.style.width = Math.min(100, (100 * received) / expected).toFixed(1) + "%";
  }

  // The body of `name`, counted as it arrives; `counted` is a copy of the response whose
  // body is the counted stream.
  function download(name) {
    return fetch(build.files[name]).then(function(response) {
      if (!response.ok) throw new Error(build.files[name] + ": " + response.status);
      const counted = response.body.pipeThrough(new TransformStream({
        transform: function(chunk, out) {
          count(chunk.byteLength);
          out.enqueue(chunk);
        },
      }));
      return new Response(counted, {headers: {"content-type": response.headers.get("content-type") || ""}});
    });
  }

  function failed(error) {
    console.error("quorbel: cannot load the game: " + error);
    const label = document.querySelector("#status .label");
    if (label) label.textContent = "CANNOT LOAD THE GAME. CHECK THE NETWORK AND RELOAD.";
  }

  const wasm = download("quorbel.wasm").then(function(response) {
    // Compiled as it arrives; a copy of its bytes is kept for the offline cache.
    const branches = response.body.tee();
    const compiled = WebAssembly.compileStreaming(
      new Response(branches[0], {headers: {"content-type": "application/wasm"}}));
    const bytes = new Response(branches[1]).arrayBuffer();
    return Promise.all([compiled, bytes]);
  });
  const data = download("quorbel.data").then(function(response) { return response.arrayBuffer(); });

  window.Module = {
    canvas: document.getElementById("canvas"),
    locateFile: function(name) { return build.files[name] || name; },
    getPreloadedPackage: function() { return Module.quorbelData; },
    instantiateWasm: function(imports, receive) {
      wasm.then(function(parts) { return WebAssembly.instantiate(parts[0], imports); })
        .then(function(instance) { receive(instance); }, failed);
      return {};
    },
  };
  // The files just downloaded, kept for the service worker's offline copy so that its
  // install downloads nothing a second time (web/sw.js).
  Module.quorbelDownloaded = Promise.all([wasm, data]).then(function(parts) {
    return [[build.files["quorbel.wasm"], parts[0][1], "application/wasm"],
            [build.files["quorbel.data"], parts[1], "application/octet-stream"]];
  });
  data.then(function(bytes) {
    Module.quorbelData = bytes;
    const script = document.createElement("script");
    script.src = build.files["quorbel.js"];
    script.onerror = function() { failed(script.src); };
    document.body.appendChild(script);
  }, failed);
  wasm.catch(failed);
})();
