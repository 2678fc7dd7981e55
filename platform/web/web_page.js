// The page's side of the web front end: the controls as elements of the page, and the input the
// teacher gives them as a queue of events that the program takes one at a time (RlNextEvent). The
// program runs every handler itself, modal boxes included: the page only shows and reports.
mergeInto(LibraryManager.library, {
  $Rl__deps: ['$FS', '$IDBFS'],
  $Rl__postset: 'Rl.init();',
  $Rl: {
    controls: {},
    chords: {},
    queue: [],
    waiting: null,
    timers: {},
    init: function() {
      // The kept files come from the browser's storage before the program starts.
      addOnPreRun(function() {
        // The page is an installed copy, as the packages are: its own folder takes no class
        // lists, they go to the documents.
        FS.writeFile('/installiert.txt', '');
        FS.mkdirTree('/riegenlos/kept');
        FS.mount(IDBFS, {}, '/riegenlos/kept');
        addRunDependency('kept');
        FS.syncfs(true, function() { removeRunDependency('kept'); });
      });
      // Text that comes without a key (an on-screen keyboard, a character the layout lacks)
      // waits as keys do.
      document.addEventListener('beforeinput', function(e) {
        if (!Rl.held || e.rlReplay || e.inputType !== 'insertText' || !e.data) return;
        e.preventDefault();
        e.stopImmediatePropagation();
        Rl.held.push({text: e.data, target: e.target});
      }, true);
      // A list dropped anywhere on the page opens.
      document.addEventListener('dragover', function(e) { e.preventDefault(); });
      document.addEventListener('drop', function(e) {
        e.preventDefault();
        if (Rl.box || !e.dataTransfer.files.length) return;
        Rl.intoFolder(e.dataTransfer.files[0], '/riegenlos/Dokumente/').then(function(path) {
          Rl.push(['drop', path]);
        });
      });
      document.addEventListener('keydown', function(e) {
        if (Rl.box) return;
        // Strg+V and Strg+C become the browser's paste and copy events, which wait in order.
        var clipboardKey = (e.ctrlKey || e.metaKey) && (e.keyCode === 0x56 || e.keyCode === 0x43);
        if (Rl.held && !e.rlReplay && !clipboardKey) {
          // The program is still moving the cell cursor: the key waits until it is where the key
          // belongs, as a desktop grid takes keys in order.
          e.preventDefault();
          e.stopImmediatePropagation();
          Rl.held.push({key: e.key, keyCode: e.keyCode, shiftKey: e.shiftKey, ctrlKey: e.ctrlKey,
                        metaKey: e.metaKey, altKey: e.altKey, target: e.target});
          return;
        }
        var shift = (e.shiftKey ? 1 : 0) | (e.ctrlKey || e.metaKey ? 2 : 0) | (e.altKey ? 4 : 0);
        if (!Rl.chords[e.keyCode + ':' + shift]) return;  // the field's or the browser's key
        var table = Rl.focusedTable();
        if (clipboardKey && table) return;  // the table's paste and copy events bring them
        e.preventDefault();
        Rl.push(['chord', e.keyCode, shift, table ? table.id : 0]);
      }, true);
    },
    push: function(event) {
      if (Rl.box) return;  // a modal box drops what the window is given meanwhile
      // While keys wait for the cell cursor, a click or a tap waits behind them: the program
      // takes the teacher's input in the order it was given.
      if (Rl.held && !Rl.replaying && Rl.inOrder.indexOf(event[0]) < 0) {
        Rl.held.push({event: event});
        return;
      }
      Rl.queue.push(event.join('\t'));
      if (Rl.moving.indexOf(event[0]) >= 0) Rl.hold();
      if (Rl.waiting) {
        var wake = Rl.waiting;
        Rl.waiting = null;
        wake();
      }
    },
    next: function() {
      if (Rl.queue.length) return Promise.resolve(Rl.queue.shift());
      // The program has done what came before the held keys: they go out once it waits, with
      // every table drawn where its cursor now is.
      if (Rl.held && !Rl.replayDue) {
        Rl.replayDue = true;
        setTimeout(function() {
          Rl.replayDue = false;
          // Only while the program still waits with nothing before the keys (else it asks again).
          if (!Rl.waiting || Rl.queue.length || !Rl.held) return;
          for (var id in Rl.controls) if (Rl.controls[id].grid) Rl.grid.now(Rl.controls[id].grid);
          Rl.replay();
        });
      }
      // Woken by the next event, it looks again: held keys may be due first.
      return new Promise(function(resolve) { Rl.waiting = resolve; }).then(Rl.next);
    },
    // A file handed to the teacher as a download under its name.
    download: function(blob, name) {
      var link = document.createElement('a');
      link.href = URL.createObjectURL(blob);
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
    },
    // A box over the window: its title, a body the caller fills, its row of buttons, and close,
    // which takes it away and lets the window have input again.
    frame: function(caption, role, kind) {
      var shade = document.createElement('div');
      shade.className = 'rl-shade';
      var box = document.createElement('div');
      box.className = 'rl-box' + (kind ? ' ' + kind : '');
      box.setAttribute('role', role);
      box.setAttribute('aria-label', caption);
      var title = document.createElement('div');
      title.className = 'title';
      title.textContent = caption;
      var buttons = document.createElement('div');
      buttons.className = 'buttons';
      box.appendChild(title);
      box.appendChild(buttons);
      shade.appendChild(box);
      document.body.appendChild(shade);
      Rl.box = box;
      return {box: box, buttons: buttons, close: function() {
        shade.remove();
        Rl.box = null;
      }};
    },
    // A box over the window with OK (and Abbrechen); with a proposed text, a field for a name.
    // Resolves to the field's text (or '' without one) for OK, null for Abbrechen.
    showBox: function(caption, text, withCancel, proposed) {
      return new Promise(function(resolve) {
        var frame = Rl.frame(caption, 'alertdialog', '');
        var body = document.createElement('div');
        body.className = 'text';
        body.textContent = text;
        var field = null;
        if (proposed !== null) {
          field = document.createElement('input');
          field.className = 'name';
          field.value = proposed;
          field.setAttribute('aria-label', text);
          body.appendChild(document.createElement('br'));
          body.appendChild(field);
        }
        frame.box.insertBefore(body, frame.buttons);
        var close = function(answer) {
          frame.close();
          resolve(answer);
        };
        var ok = document.createElement('button');
        ok.textContent = 'OK';
        ok.addEventListener('click', function() { close(field ? field.value.trim() : ''); });
        frame.buttons.appendChild(ok);
        if (withCancel) {
          var cancel = document.createElement('button');
          cancel.textContent = 'Abbrechen';
          cancel.addEventListener('click', function() { close(null); });
          frame.buttons.appendChild(cancel);
        }
        frame.box.addEventListener('keydown', function(e) {
          if (e.key === 'Escape') close(withCancel ? null : '');
          if (e.key === 'Enter' && field) close(field.value.trim());
        });
        if (field) {
          field.focus();
          field.setSelectionRange(0, proposed.lastIndexOf('.') > 0 ? proposed.lastIndexOf('.') :
                                                                       proposed.length);
        } else {
          ok.focus();
        }
      });
    },
    // A file of the teacher's into the page's memory, under its own name (a plain file name).
    intoFolder: function(file, folder) {
      return file.arrayBuffer().then(function(buffer) {
        var path = folder + file.name.replace(/[\/\\]/g, '-');
        FS.mkdirTree(folder);
        FS.writeFile(path, new Uint8Array(buffer));
        return path;
      });
    },
    // Keys held while the program moved the cell cursor, given now to what has the focus.
    held: null,
    hold: function() { Rl.held = Rl.held || []; },
    // The events that move the cell cursor, and those that need no order (a key's release, a
    // tick of the program's timers, the board's size).
    moving: ['editorkey', 'gridkey', 'gridmove'],
    inOrder: ['gridkeyup', 'tick', 'boardresize', 'boardlayout'],
    replay: function() {
      var keys = Rl.held;
      Rl.held = null;
      Rl.replaying = true;
      try {
        Rl.replayKeys(keys);
      } finally {
        Rl.replaying = false;
      }
    },
    replayKeys: function(keys) {
      for (var i = 0; i < keys.length; ++i) {
        if (Rl.held) {  // a key moved the cursor again: the rest wait once more
          Rl.held = Rl.held.concat(keys.slice(i));
          return;
        }
        var k = keys[i], target = Rl.keyTarget(k.target);
        if (k.event) {  // the keys after it wait until the program has taken it
          Rl.push(k.event);
          Rl.hold();
          continue;
        }
        if (k.text !== undefined) {
          Rl.typeInto(target, k.text);
          continue;
        }
        var event = new KeyboardEvent('keydown', {key: k.key, shiftKey: k.shiftKey,
            ctrlKey: k.ctrlKey, metaKey: k.metaKey, altKey: k.altKey, bubbles: true,
            cancelable: true});
        Object.defineProperty(event, 'keyCode', {value: k.keyCode});
        event.rlReplay = true;
        target.dispatchEvent(event);
        var typed = k.key.length === 1 && !k.ctrlKey && !k.metaKey && !k.altKey;
        if (event.defaultPrevented) continue;
        if (typed) Rl.typeInto(target, k.key);
        else Rl.editKey(target, k.key);
      }
    },
    // Where a held key goes: to the table it was typed into, its editor where the cursor now is.
    keyTarget: function(typedInto) {
      var element = typedInto && typedInto.isConnected ? typedInto : document.activeElement;
      var grid = element && element.closest ? element.closest('.rl-grid') : null;
      if (!grid) return element || document.body;
      if (grid.rlGrid.editing) {
        if (document.activeElement !== grid.rlGrid.editor) grid.rlGrid.editor.focus();
        return grid.rlGrid.editor;
      }
      return grid;
    },
    // A held key that edits a field's text, as the field would have taken it: a key sent by
    // the page itself does nothing of its own.
    editKey: function(target, key) {
      if (!target.setRangeText) return;
      var start = target.selectionStart, end = target.selectionEnd, length = target.value.length;
      if (key === 'Home' || key === 'End') {
        var at = key === 'Home' ? 0 : length;
        target.setSelectionRange(at, at);
        return;
      }
      if (key !== 'Backspace' && key !== 'Delete') return;
      if (start === end && key === 'Backspace') start = Math.max(0, start - 1);
      if (start === end && key === 'Delete') end = Math.min(length, end + 1);
      if (start === end) return;
      target.setRangeText('', start, end, 'end');
      target.dispatchEvent(new Event('input'));
    },
    // Text typed into a field, as the field takes typing: the number field through the
    // program's key rule, a cell's editor at its caret.
    typeInto: function(target, text) {
      if (!target.setRangeText) return;
      if (target.classList.contains('rl-edit')) {
        for (var ch of text) Rl.push(['keypress', target.rlId, ch.codePointAt(0)]);
        return;
      }
      target.setRangeText(text, target.selectionStart, target.selectionEnd, 'end');
      target.dispatchEvent(new Event('input'));
    },
    focusedTable: function() {
      var element = document.activeElement;
      while (element && !element.rlGrid) element = element.parentElement;
      return element ? element.rlGrid : null;
    },
    colour: function(c) {
      if (c === 0x8000000F) return '#f0f0f0';
      return 'rgb(' + (c & 255) + ',' + ((c >> 8) & 255) + ',' + ((c >> 16) & 255) + ')';
    },
    root: function() { return document.getElementById('riegenlos'); },
    // A grid: only the rows in view are elements, so that a list of a million rows costs no more
    // than its cells.
    grid: {
      rowHeight: function(g) { return g.fontPx + 5; },
      render: function(g) {
        var height = Rl.grid.rowHeight(g);
        var tall = (g.rows * height) + 'px';
        var wide = g.widths.reduce(function(a, b) { return a + b + 1; }, 0) + 'px';
        if (g.spacer.style.height !== tall) g.spacer.style.height = tall;
        if (g.spacer.style.width !== wide) g.spacer.style.width = wide;
        var first = Math.floor(g.element.scrollTop / height);
        var last = Math.min(g.rows, first + Math.ceil(g.element.clientHeight / height) + 1);
        // The cells in view, each an element kept from the last drawing where there is one: a
        // draw changes texts, seldom places.
        var cells = g.body.children, at = 0;
        for (var row = first; row < last; ++row) {
          var left = 0;
          for (var col = 0; col < g.cols; ++col, ++at) {
            var cell = cells[at];
            if (!cell) {
              cell = document.createElement('div');
              g.body.appendChild(cell);
            }
            var place = left + ',' + row + ',' + g.widths[col];
            if (cell.rlPlace !== place) {
              cell.rlPlace = place;
              cell.style.cssText = 'left:' + left + 'px;top:' + (row * height) + 'px;width:' +
                  g.widths[col] + 'px;height:' + height + 'px;line-height:' + height + 'px';
              cell.dataset.col = col;
              cell.dataset.row = row;
            }
            var kind = 'cell' + (col === g.col && row === g.row ? ' cursor' : '');
            if (cell.className !== kind) cell.className = kind;
            var text = g.cells[row * g.cols + col] || '';
            if (cell.textContent !== text) cell.textContent = text;
            left += g.widths[col] + 1;
          }
        }
        while (cells.length > at) g.body.lastChild.remove();
        Rl.grid.placeEditor(g);
      },
      placeEditor: function(g) {
        var editor = g.editor;
        if (!g.editing || g.row >= g.rows || g.col >= g.cols) {
          if (editor.style.display !== 'none') editor.style.display = 'none';
          return;
        }
        var left = 0;
        for (var col = 0; col < g.col; ++col) left += g.widths[col] + 1;
        var height = Rl.grid.rowHeight(g);
        editor.style.cssText = 'display:block;left:' + left + 'px;top:' + (g.row * height) +
            'px;width:' + g.widths[g.col] + 'px;height:' + height + 'px;font:inherit';
        var text = g.cells[g.row * g.cols + g.col] || '';
        if (editor.value !== text) editor.value = text;
        if (g.element.contains(document.activeElement) && document.activeElement !== editor)
          editor.focus();
      },
      // A draw sets hundreds of cells: the table is drawn once, when the program's event is done.
      later: function(g) {
        if (g.pending) return;
        g.pending = true;
        queueMicrotask(function() { Rl.grid.now(g); });
      },
      // Draws a table whose drawing waits, at once: before held keys go to its editor.
      now: function(g) {
        if (!g.pending) return;
        g.pending = false;
        Rl.grid.render(g);
        if (!g.moved) return;
        g.moved = false;
        Rl.grid.scrollToCursor(g);
        Rl.grid.render(g);
        if (g.editing && g.element.contains(document.activeElement)) g.editor.select();
      },
      scrollToCursor: function(g) {
        var height = Rl.grid.rowHeight(g), top = g.row * height;
        if (top < g.element.scrollTop) g.element.scrollTop = top;
        else if (top + height > g.element.scrollTop + g.element.clientHeight)
          g.element.scrollTop = top + height - g.element.clientHeight;
      },
    },
  },

  RlCreate__deps: ['$Rl'],
  RlCreate: function(id, kind, parent, left, top, width, height, family, fontPx, colour, tab) {
    kind = UTF8ToString(kind);
    var tags = {button: 'button', edit: 'input', radio: 'label', checkbox: 'label', grid: 'div',
                panel: 'div', label: 'div', image: 'img', listbox: 'div', window: 'div',
                dialog: 'div'};
    var element = document.createElement(tags[kind]);
    element.className = 'rl-' + kind;
    element.style.cssText = 'left:' + left + 'px;top:' + top + 'px;width:' + width + 'px;height:' +
        height + 'px';
    if (fontPx > 0) {
      element.style.fontFamily = '"' + UTF8ToString(family) + '", "Riegenlos Narrow", sans-serif';
      element.style.fontSize = fontPx + 'px';
    }
    if (tab >= 0) element.tabIndex = 0;
    var control = {id: id, kind: kind, element: element};
    Rl.controls[id] = control;
    if (kind === 'radio' || kind === 'checkbox') {
      control.box = document.createElement('input');
      control.box.type = kind;
      control.box.tabIndex = tab >= 0 ? 0 : -1;
      control.text = document.createElement('span');
      element.appendChild(control.box);
      element.appendChild(control.text);
      element.addEventListener('click', function(e) {
        e.preventDefault();
        Rl.push(['click', id]);
      });
    } else if (kind === 'button' || kind === 'image') {
      element.addEventListener('click', function() { Rl.push(['click', id]); });
      if (kind === 'image') element.draggable = false;
    } else if (kind === 'edit') {
      element.type = 'text';
      element.rlId = id;
      element.inputMode = 'numeric';
      element.addEventListener('keydown', function(e) {
        if (e.key === 'Backspace') {
          e.preventDefault();
          Rl.push(['keypress', id, 8]);
        }
      });
      element.addEventListener('beforeinput', function(e) {
        if (e.inputType === 'insertText' && e.data) {
          e.preventDefault();
          for (var ch of e.data) Rl.push(['keypress', id, ch.codePointAt(0)]);
        }
      });
      element.addEventListener('input', function() { Rl.push(['text', id, element.value]); });
    } else if (kind === 'grid') {
      var g = {id: id, element: element, cols: 0, rows: 0, cells: [], widths: [], col: 0, row: 0,
               editing: false, fontPx: fontPx || 13};
      element.rlGrid = g;
      control.grid = g;
      g.spacer = document.createElement('div');
      g.spacer.className = 'spacer';
      g.body = document.createElement('div');
      g.body.className = 'body';
      g.editor = document.createElement('input');
      g.editor.className = 'editor';
      g.editor.style.display = 'none';
      g.editor.setAttribute('aria-label', 'Zelle');
      g.spacer.appendChild(g.body);
      g.spacer.appendChild(g.editor);
      element.appendChild(g.spacer);
      element.addEventListener('scroll', function() { Rl.grid.render(g); });
      element.addEventListener('mousedown', function(e) {
        var cell = e.target.closest('.cell');
        if (cell) {
          // The table takes the focus, and its editor comes to the cell once the program has
          // moved the cursor there: the browser would give the focus to the cell's element.
          e.preventDefault();
          element.focus();
        }
        Rl.push(['gridmousedown', id]);
        if (cell) Rl.push(['gridmove', id, cell.dataset.col, cell.dataset.row]);
      });
      element.addEventListener('mouseup', function() { Rl.push(['gridmouseup', id]); });
      element.addEventListener('dblclick', function() { Rl.push(['griddblclick', id]); });
      element.addEventListener('keydown', function(e) {
        if (e.ctrlKey || e.metaKey || e.altKey || e.keyCode === 0x7A) return;  // the window's chords
        var inEditor = e.target === g.editor;
        if (inEditor && (e.key === 'Enter' || e.key === 'ArrowLeft' || e.key === 'ArrowRight')) {
          e.preventDefault();
          Rl.push(['editorkey', id, e.keyCode, e.shiftKey ? 1 : 0, g.editor.selectionStart,
                   g.editor.selectionEnd, g.editor.value.length]);
          return;
        }
        if (inEditor && e.key.length === 1) return;  // typed into the cell
        if (!inEditor && e.key.length === 1 && g.editable) {
          // A character typed onto a cell opens its editor with it, as a spreadsheet does.
          g.editor.value = '';
          g.editing = true;
          Rl.grid.placeEditor(g);
          g.editor.focus();
          return;
        }
        // The keys that move the cell cursor are the table's; the others (Delete, Backspace,
        // Home, End) edit the cell's text in its editor, and the program only hears of them.
        var moves = ['ArrowUp', 'ArrowDown', 'Tab', 'PageUp', 'PageDown'].indexOf(e.key) >= 0 ||
            (!inEditor && ['ArrowLeft', 'ArrowRight', 'Enter'].indexOf(e.key) >= 0);
        if (moves) {
          e.preventDefault();
          Rl.push(['gridkey', id, e.keyCode, e.shiftKey ? 1 : 0]);
        } else {
          Rl.push(['gridkeyheard', id, e.keyCode]);
        }
      });
      element.addEventListener('keyup', function(e) { Rl.push(['gridkeyup', id, e.keyCode]); });
      g.editor.addEventListener('input', function() {
        Rl.push(['celledit', id, g.col, g.row, g.editor.value]);
      });
      g.editor.addEventListener('blur', function() { Rl.push(['endedit', id]); });
      // Entered from elsewhere, the editor holds its cell's text selected: typing replaces it.
      g.editor.addEventListener('focus', function() { g.editor.select(); });
      // Pasting and copying go to the program, which decides whether they are the table's or its
      // editor's; the fields: the text, whether the editor has the focus and holds a selection.
      var where = function(e) {
        var inEditor = e.target === g.editor;
        return [inEditor ? 1 : 0,
                inEditor && g.editor.selectionStart !== g.editor.selectionEnd ? 1 : 0];
      };
      element.addEventListener('paste', function(e) {
        e.preventDefault();
        Rl.push(['paste', id, e.clipboardData.getData('text/plain')].concat(where(e)));
      });
      element.addEventListener('copy', function(e) {
        if (where(e)[1]) return;  // the editor's selection
        e.preventDefault();
        Rl.push(['copy', id, ''].concat(where(e)));
      });
      element.addEventListener('contextmenu', function(e) {
        e.preventDefault();
        if (g.pressed) return;  // the long press below has opened it already
        Rl.push(['tablemenu', id, e.clientX, e.clientY]);
      });
      // A long press opens the menu too, where the browser does not make it a context menu.
      var press = null;
      element.addEventListener('touchstart', function(e) {
        var touch = e.touches[0];
        g.pressed = false;
        press = setTimeout(function() {
          g.pressed = true;
          Rl.push(['tablemenu', id, touch.clientX, touch.clientY]);
        }, 600);
      }, {passive: true});
      var cancelPress = function() { clearTimeout(press); };
      element.addEventListener('touchmove', cancelPress, {passive: true});
      element.addEventListener('touchend', cancelPress);
    }
    if (kind === 'listbox') {
      element.setAttribute('role', 'listbox');
      element.addEventListener('click', function(e) {
        var line = e.target.closest('.line');
        if (!line) return;
        if (e.target.type === 'checkbox')
          Rl.push(['listcheck', id, line.dataset.index, e.target.checked ? 1 : 0]);
        Rl.push(['listselect', id, line.dataset.index]);
      });
    }
    if (kind === 'dialog') {
      // A form of the program over the window, which takes no input meanwhile.
      control.shade = document.createElement('div');
      control.shade.className = 'rl-shade';
      var frame = document.createElement('div');
      frame.className = 'rl-box';
      frame.setAttribute('role', 'dialog');
      control.title = document.createElement('div');
      control.title.className = 'title';
      frame.appendChild(control.title);
      frame.appendChild(element);
      control.shade.appendChild(frame);
      document.body.appendChild(control.shade);
      return;
    }
    var host = parent ? Rl.controls[parent].element : Rl.root();
    host.appendChild(element);
  },

  RlRemove__deps: ['$Rl'],
  RlRemove: function(id) {
    var control = Rl.controls[id];
    if (!control) return;
    (control.shade || control.element).remove();
    delete Rl.controls[id];
  },

  RlUpdate__deps: ['$Rl'],
  RlUpdate: function(id, caption, visible, enabled, checked, colour, hint) {
    var control = Rl.controls[id], element = control.element;
    caption = UTF8ToString(caption);
    element.style.display = visible ? '' : 'none';
    element.title = UTF8ToString(hint);
    if (control.kind === 'button' || control.kind === 'label') element.textContent = caption;
    if (control.text) control.text.textContent = caption;
    if (control.box) {
      control.box.checked = !!checked;
      control.box.disabled = !enabled;
    }
    if (control.kind === 'button' || control.kind === 'edit') element.disabled = !enabled;
    if (control.kind === 'panel' || control.kind === 'window') element.style.background = Rl.colour(colour);
    if (control.kind === 'grid') control.grid.element.style.borderColor = Rl.colour(colour);
    if (control.title) {
      control.title.textContent = caption;
      control.title.parentElement.setAttribute('aria-label', caption);
    } else if (caption) {
      element.setAttribute('aria-label', caption);
    }
  },

  RlSetText__deps: ['$Rl'],
  RlSetText: function(id, text) {
    var element = Rl.controls[id].element;
    text = UTF8ToString(text);
    if (element.value !== text) element.value = text;
  },

  // A typed character the program let through, at the caret; returns the field's new text.
  RlTypeInto__deps: ['$Rl', '$stringToNewUTF8'],
  RlTypeInto: function(id, code) {
    var element = Rl.controls[id].element, value = element.value;
    var start = element.selectionStart, end = element.selectionEnd;
    if (code === 8) {
      if (start === end && start > 0) start -= 1;
      element.value = value.slice(0, start) + value.slice(end);
    } else {
      element.value = value.slice(0, start) + String.fromCodePoint(code) + value.slice(end);
      start += String.fromCodePoint(code).length;
    }
    element.setSelectionRange(start, start);
    return stringToNewUTF8(element.value);
  },

  RlPicture__deps: ['$Rl'],
  RlPicture: function(id, name) {
    name = UTF8ToString(name);
    var element = Rl.controls[id].element;
    // The page as one file brings its pictures along (finish_page.py).
    var inside = window.RiegenlosPictures && window.RiegenlosPictures[name];
    if (name) element.src = inside || 'pictures/' + name + '.svg';
    element.style.visibility = name ? '' : 'hidden';
  },

  RlGridShape__deps: ['$Rl'],
  RlGridShape: function(id, cols, rows, widths, editable, cellsText) {
    var g = Rl.controls[id].grid;
    g.cols = cols;
    g.rows = rows;
    g.editable = !!editable;
    g.widths = [];
    for (var i = 0; i < cols; ++i) g.widths.push(HEAP32[(widths >> 2) + i]);
    g.cells = cols * rows ? UTF8ToString(cellsText).split('\u0001') : [];
    Rl.grid.later(g);
  },

  RlGridCell__deps: ['$Rl'],
  RlGridCell: function(id, col, row, text) {
    var g = Rl.controls[id].grid;
    g.cells[row * g.cols + col] = UTF8ToString(text);
    Rl.grid.later(g);
  },

  RlGridCursor__deps: ['$Rl'],
  RlGridCursor: function(id, col, row, editing) {
    var g = Rl.controls[id].grid;
    g.moved = g.moved || g.col !== col || g.row !== row;
    g.col = col;
    g.row = row;
    g.editing = !!editing;
    Rl.grid.later(g);
  },

  // Left or Right that the program left to the cell editor: one character, as the editor would.
  RlEditorCaret__deps: ['$Rl'],
  RlEditorCaret: function(id, step) {
    var editor = Rl.controls[id].grid.editor;
    var at = Math.max(0, Math.min(editor.value.length, editor.selectionStart + step));
    editor.setSelectionRange(at, at);
  },

  // Text the editor takes as its own paste: at its caret, as typing would.
  RlEditorInsert__deps: ['$Rl'],
  RlEditorInsert: function(id, text) {
    Rl.typeInto(Rl.controls[id].grid.editor, UTF8ToString(text));
  },

  // The clipboard's text for "Einfügen" of a menu; empty where the browser refuses it.
  RlReadClipboard__deps: ['$stringToNewUTF8'],
  RlReadClipboard__sig: 'i',
  RlReadClipboard: function() {
    return Asyncify.handleAsync(function() {
      var read = navigator.clipboard && navigator.clipboard.readText ?
          navigator.clipboard.readText() : Promise.resolve('');
      return read.catch(function() { return ''; }).then(function(text) {
        return stringToNewUTF8(text);
      });
    });
  },

  RlFocus__deps: ['$Rl'],
  RlFocus: function(id) {
    var control = Rl.controls[id];
    if (!control) return;
    if (control.grid) Rl.grid.now(control.grid);  // its editor where the cursor is
    if (control.grid && control.grid.editing) control.grid.editor.focus();
    else (control.box || control.element).focus();
  },

  // What a screen reader is to say now, wherever the focus is: a polite live region.
  RlAnnounce: function(text) {
    var region = document.getElementById('announce'), said = UTF8ToString(text);
    region.textContent = '';
    // A new text after a pause: readers speak a region's change, not a text set twice.
    setTimeout(function() { region.textContent = said; }, 50);
  },

  RlSetClipboard: function(text) {
    text = UTF8ToString(text);
    if (navigator.clipboard) navigator.clipboard.writeText(text).catch(function() {});
  },

  // Lines "cde" + text: c the check box ("1", "0", "-" for none), e enabled ("1", "0").
  RlList__deps: ['$Rl'],
  RlList: function(id, items, index) {
    var element = Rl.controls[id].element;
    element.innerHTML = '';
    UTF8ToString(items).split('\n').forEach(function(item, i, all) {
      if (i === all.length - 1) return;
      var line = document.createElement('div');
      line.className = 'line' + (i === index ? ' current' : '') + (item[1] === '1' ? '' : ' off');
      line.dataset.index = i;
      line.setAttribute('role', 'option');
      if (item[0] !== '-') {
        var box = document.createElement('input');
        box.type = 'checkbox';
        box.checked = item[0] === '1';
        line.appendChild(box);
      }
      line.appendChild(document.createTextNode(item.slice(2)));
      element.appendChild(line);
    });
  },

  RlEnded__deps: ['$Rl'],
  RlEnded: function() {
    document.getElementById('frame').innerHTML =
        '<p class="rl-ended">Riegenlos ist beendet. Neu laden startet es wieder.</p>';
  },

  // A table's context menu at the pointer; resolves to the chosen entry, -1 for none.
  RlPopup__deps: ['$Rl'],
  RlPopup__sig: 'iiii',
  RlPopup: function(entries, x, y) {
    entries = UTF8ToString(entries).split('\n').slice(0, -1);
    return Asyncify.handleAsync(function() {
      return new Promise(function(resolve) {
        var shade = document.createElement('div');
        shade.className = 'rl-shade clear';
        var menu = document.createElement('div');
        menu.className = 'rl-popup';
        menu.setAttribute('role', 'menu');
        menu.style.left = x + 'px';
        menu.style.top = y + 'px';
        var close = function(chosen) {
          shade.remove();
          Rl.box = null;
          resolve(chosen);
        };
        entries.forEach(function(entry, i) {
          var item = document.createElement('button');
          item.setAttribute('role', 'menuitem');
          item.textContent = entry;
          item.addEventListener('click', function(e) {
            e.stopPropagation();
            close(i);
          });
          menu.appendChild(item);
        });
        shade.addEventListener('click', function() { close(-1); });
        shade.addEventListener('keydown', function(e) { if (e.key === 'Escape') close(-1); });
        shade.appendChild(menu);
        document.body.appendChild(shade);
        Rl.box = menu;
        menu.firstChild.focus();
      });
    });
  },

  RlStartTimer__deps: ['$Rl'],
  RlStartTimer: function(id, interval) {
    clearInterval(Rl.timers[id]);
    Rl.timers[id] = setInterval(function() { Rl.push(['tick', id]); }, interval);
  },

  RlStopTimer__deps: ['$Rl'],
  RlStopTimer: function(id) {
    clearInterval(Rl.timers[id]);
    delete Rl.timers[id];
  },

  // The window's chords, "key:modifiers" each, that reach the program from anywhere in the page.
  RlChords__deps: ['$Rl'],
  RlChords: function(list) {
    Rl.chords = {};
    UTF8ToString(list).split(' ').forEach(function(chord) { if (chord) Rl.chords[chord] = true; });
  },

  RlDiscardInput__deps: ['$Rl'],
  RlDiscardInput: function() { Rl.queue.length = 0; },

  RlMenuBar__deps: ['$Rl'],
  RlMenuBar: function(entries) {
    // Entries: "index\tparent index (-1: the bar)\tcaption" a line each.
    var bar = document.getElementById('menubar'), menus = {};
    bar.innerHTML = '';
    UTF8ToString(entries).split('\n').forEach(function(line) {
      if (!line) return;
      var parts = line.split('\t'), index = +parts[0], parent = +parts[1];
      var item = document.createElement('button');
      item.textContent = parts[2];
      if (parent < 0) {
        var menu = document.createElement('div');
        menu.className = 'menu';
        var list = document.createElement('div');
        list.className = 'items';
        item.addEventListener('click', function() {
          var open = menu.classList.toggle('open');
          document.querySelectorAll('#menubar .menu').forEach(function(m) {
            if (m !== menu) m.classList.remove('open');
          });
          if (open) Rl.push(['menu', index]);
        });
        menu.appendChild(item);
        menu.appendChild(list);
        bar.appendChild(menu);
        menus[index] = list;
      } else {
        item.addEventListener('click', function() {
          document.querySelectorAll('#menubar .menu').forEach(function(m) {
            m.classList.remove('open');
          });
          Rl.push(['menu', index]);
        });
        menus[parent].appendChild(item);
      }
    });
  },

  // The window's design size: the page scales it to fit the browser's window.
  RlWindow__deps: ['$Rl'],
  RlWindow: function(width, height, colour, caption) {
    var root = Rl.root();
    root.style.width = width + 'px';
    root.style.height = height + 'px';
    root.style.background = Rl.colour(colour);
    document.title = UTF8ToString(caption).trim() || 'Riegenlos';
    var fit = function() {
      var frame = document.getElementById('frame');
      var bar = document.getElementById('menubar').offsetHeight;
      var scale = Math.min(window.innerWidth / width, (window.innerHeight - bar) / height);
      frame.style.transform = 'scale(' + scale + ')';
      frame.style.width = width + 'px';
    };
    window.addEventListener('resize', fit);
    fit();
  },

  // The Tafelansicht: a layer over the page, its keys and buttons reported, its layout drawn as
  // the program hands it.
  RlBoardShow__deps: ['$Rl'],
  RlBoardShow: function(id) {
    var layer = document.getElementById('board');
    if (!layer) {
      layer = document.createElement('div');
      layer.id = 'board';
      layer.setAttribute('role', 'dialog');
      layer.setAttribute('aria-label', 'Tafelansicht');
      layer.tabIndex = -1;
      layer.addEventListener('keydown', function(e) {
        e.preventDefault();
        e.stopPropagation();
        var shift = (e.shiftKey ? 1 : 0) | (e.ctrlKey || e.metaKey ? 2 : 0) | (e.altKey ? 4 : 0);
        Rl.push(['boardkey', id, e.keyCode, shift]);
      });
      window.addEventListener('resize', function() {
        if (document.getElementById('board')) Rl.push(['boardresize', id]);
      });
      document.addEventListener('fullscreenchange', function() {
        // Esc ends the browser's full screen before the page sees the key: the board closes too.
        if (!document.fullscreenElement && document.getElementById('board') && Rl.boardFull)
          Rl.push(['boardclose', id]);
        Rl.boardFull = !!document.fullscreenElement;
      });
      document.body.appendChild(layer);
    }
    Rl.boardId = id;
    layer.style.display = '';
    layer.focus();
    if (document.documentElement.requestFullscreen && !document.fullscreenElement)
      document.documentElement.requestFullscreen().catch(function() {});
  },
  RlBoardHide__deps: ['$Rl'],
  RlBoardHide: function(id) {
    var layer = document.getElementById('board');
    if (!layer) return;
    layer.remove();
    Rl.boardFull = false;
    if (document.fullscreenElement) document.exitFullscreen().catch(function() {});
  },
  RlBoardWidth: function() { return window.innerWidth; },
  RlBoardHeight: function() { return window.innerHeight; },
  RlMeasure__deps: ['$Rl'],
  RlMeasure: function(text, size, bold) {
    var context = Rl.measuring || (Rl.measuring = document.createElement('canvas').getContext('2d'));
    context.font = (bold ? 'bold ' : '') + size + 'px "Arial Narrow", sans-serif';
    return Math.ceil(context.measureText(UTF8ToString(text)).width);
  },
  RlBoardClear: function() {
    var layer = document.getElementById('board');
    if (layer) layer.querySelectorAll('.card, .note').forEach(function(e) { e.remove(); });
  },
  RlBoardCard__deps: ['$Rl'],
  RlBoardCard: function(x, y, width, height, band, bandHeight, caption, captionX, captionY, size,
                        reading) {
    var card = document.createElement('div');
    card.className = 'card';
    card.style.cssText = 'left:' + x + 'px;top:' + y + 'px;width:' + width + 'px;height:' +
        height + 'px;border-top:' + bandHeight + 'px solid ' + Rl.colour(band);
    card.setAttribute('role', 'group');
    card.setAttribute('aria-label', UTF8ToString(reading));
    var title = document.createElement('div');
    title.className = 'caption';
    title.textContent = UTF8ToString(caption);
    title.style.cssText = 'left:' + (captionX - x) + 'px;top:' + (captionY - y - bandHeight) +
        'px;font-size:' + size + 'px';
    card.appendChild(title);
    document.getElementById('board').appendChild(card);
    Rl.card = card;
  },
  RlBoardText__deps: ['$Rl'],
  RlBoardText: function(text, x, y, size, bold, colour, width) {
    var line = document.createElement('div');
    line.className = 'note';
    line.textContent = UTF8ToString(text);
    line.style.cssText = 'left:' + x + 'px;top:' + y + 'px;width:' + width + 'px;font-size:' +
        size + 'px;line-height:' + Math.floor((size * 5 + 3) / 4) + 'px;color:' + Rl.colour(colour) +
        (bold ? ';font-weight:bold' : '');
    document.getElementById('board').appendChild(line);
  },
  RlBoardButton__deps: ['$Rl'],
  RlBoardButton: function(index, text, x, y, width, height, size) {
    var layer = document.getElementById('board');
    var button = layer.querySelector('button[data-index="' + index + '"]');
    if (!button) {
      button = document.createElement('button');
      button.dataset.index = index;
      button.tabIndex = -1;  // the keys stay the board's: Space would press it
      button.addEventListener('click', function() {
        Rl.push(['boardbutton', Rl.boardId, index]);
      });
      layer.appendChild(button);
    }
    button.textContent = UTF8ToString(text);
    button.style.cssText = 'left:' + x + 'px;top:' + y + 'px;width:' + width + 'px;height:' +
        height + 'px;font-size:' + size + 'px';
  },
  RlPostBoardLayOut__deps: ['$Rl'],
  RlPostBoardLayOut: function(id) {
    Rl.boardId = id;
    setTimeout(function() { Rl.push(['boardlayout', id]); }, 0);
  },

  RlNextEvent__deps: ['$Rl', '$stringToNewUTF8'],
  RlNextEvent__sig: 'i',
  RlNextEvent: function() {
    return Asyncify.handleAsync(function() {
      return Rl.next().then(function(text) { return stringToNewUTF8(text); });
    });
  },

  // A modal box over the window; resolves to 1 for OK, 0 for Abbrechen.
  RlBox__deps: ['$Rl'],
  RlBox__sig: 'iiii',
  RlBox: function(caption, text, withCancel) {
    caption = UTF8ToString(caption);
    text = UTF8ToString(text);
    return Asyncify.handleAsync(function() {
      return Rl.showBox(caption, text, withCancel, null).then(function(answer) {
        return answer === null ? 0 : 1;
      });
    });
  },

  // The name a list is saved under; resolves to the name, 0 when cancelled.
  RlAskFileName__deps: ['$Rl', '$stringToNewUTF8'],
  RlAskFileName__sig: 'ii',
  RlAskFileName: function(proposed) {
    proposed = UTF8ToString(proposed);
    return Asyncify.handleAsync(function() {
      return Rl.showBox('Speichern unter', 'Name der Datei:', true, proposed).then(function(name) {
        return name ? stringToNewUTF8(name) : 0;
      });
    });
  },

  // A file the teacher picks, copied into the folder; resolves to its path, 0 when none.
  RlPickFile__deps: ['$Rl', '$stringToNewUTF8'],
  RlPickFile__sig: 'iii',
  RlPickFile: function(folder, extension) {
    folder = UTF8ToString(folder);
    extension = UTF8ToString(extension);
    return Asyncify.handleAsync(function() {
      return new Promise(function(resolve) {
        var input = document.createElement('input');
        input.type = 'file';
        if (extension) input.accept = '.' + extension;
        input.addEventListener('change', function() {
          if (!input.files.length) return resolve(0);
          Rl.intoFolder(input.files[0], folder).then(function(path) {
            resolve(stringToNewUTF8(path));
          }, function() { resolve(0); });
        });
        input.addEventListener('cancel', function() { resolve(0); });
        input.click();
      });
    });
  },

  RlDownload__deps: ['$Rl'],
  RlDownload: function(path, name) {
    var bytes = FS.readFile(UTF8ToString(path));
    Rl.download(new Blob([bytes], {type: 'application/octet-stream'}), UTF8ToString(name));
  },

  RlOpenPage: function(address) {
    window.open(UTF8ToString(address), '_blank', 'noopener');
  },

  // A text file through the browser's print dialog, as a page of its own lines.
  RlPrint: function(path) {
    var text = new TextDecoder().decode(FS.readFile(UTF8ToString(path)));
    var frame = document.createElement('iframe');
    frame.className = 'rl-print';
    document.body.appendChild(frame);
    var page = frame.contentDocument;
    var lines = page.createElement('pre');
    lines.textContent = text;
    lines.style.font = '12pt sans-serif';
    page.body.appendChild(lines);
    frame.contentWindow.addEventListener('afterprint', function() { frame.remove(); });
    frame.contentWindow.print();
  },

  // The exported text in an editable view over the window, with a download of what it holds
  // then; resolves once the view is closed.
  RlShowText__deps: ['$Rl'],
  RlShowText__sig: 'vii',
  RlShowText: function(path, name) {
    var text = new TextDecoder().decode(FS.readFile(UTF8ToString(path)));
    name = UTF8ToString(name);
    return Asyncify.handleAsync(function() {
      return new Promise(function(resolve) {
        var frame = Rl.frame(name, 'dialog', 'rl-text');
        var area = document.createElement('textarea');
        area.value = text;
        area.setAttribute('aria-label', name);
        frame.box.insertBefore(area, frame.buttons);
        var save = document.createElement('button');
        save.textContent = 'Herunterladen';
        save.addEventListener('click', function() {
          Rl.download(new Blob([area.value], {type: 'text/plain;charset=utf-8'}), name);
        });
        var close = document.createElement('button');
        close.textContent = 'Schließen';
        close.addEventListener('click', function() {
          frame.close();
          resolve();
        });
        frame.buttons.appendChild(save);
        frame.buttons.appendChild(close);
        area.focus();
      });
    });
  },

  // A workbook of the export as a download: its cells as [row, column, bordered, text] and its
  // columns' widths as [column, width], rows and columns counted from 1.
  RlWorkbook: function(cells, widths, name) {
    var rows = [], columns = [];
    JSON.parse(UTF8ToString(cells)).forEach(function(cell) {
      while (rows.length < cell[0]) rows.push([]);
      rows[cell[0] - 1][cell[1] - 1] = cell[2] ? {value: cell[3], type: String, borderStyle: 'thin'}
                                               : {value: cell[3], type: String};
    });
    JSON.parse(UTF8ToString(widths)).forEach(function(column) {
      while (columns.length < column[0]) columns.push({});
      columns[column[0] - 1] = {width: column[1]};
    });
    for (var row of rows)
      for (var col = 0; col < row.length; ++col) row[col] = row[col] || null;
    name = UTF8ToString(name);
    writeXlsxFile(rows.length ? rows : [[]], {columns: columns}).toBlob().then(function(blob) {
      Rl.download(blob, name);
    });
  },

  // What the program keeps, into the browser's storage; one write at a time, the last one after.
  RlKeep__deps: ['$Rl'],
  RlKeep: function() {
    if (Rl.keeping) {
      Rl.keepAgain = true;
      return;
    }
    Rl.keeping = true;
    FS.syncfs(false, function() {
      Rl.keeping = false;
      if (Rl.keepAgain) {
        Rl.keepAgain = false;
        _RlKeep();
      }
    });
  },
});
